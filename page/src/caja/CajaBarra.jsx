// Who is at the register, shown by the shell on every screen while a shift is open:
// "🧑 Ana · caja abierta 08:02", with the cash in and out, "Cambiar cajero" and "Cerrar caja".
import { atiendeTxt } from './turnos.js';

const boton = { padding: '6px 10px', fontSize: 12.5, whiteSpace: 'nowrap' };

/**
 * A bar over the screens, under the narrow layout's header or at the top of the wide one.
 * `angosto`: the cash in/out button shows its sign alone.
 */
export function CajaBarra({ turno, angosto = false, onMovimiento, onCambiar, onCerrar }) {
  return (
    <div data-testid="caja-barra" style={{ display: 'flex', alignItems: 'center', gap: 6, flexWrap: 'wrap',
      padding: angosto ? '8px 16px' : '8px 36px', borderBottom: '1px solid var(--line)', background: 'var(--surface2)' }}>
      <span data-testid="caja-atiende" style={{ flex: '1 1 160px', fontSize: 13, fontWeight: 700, minWidth: 0 }}>
        {atiendeTxt(turno, Date.now())}
      </span>
      <button type="button" className="btn-secondary" data-testid="caja-movimiento" title="Entrada / salida de efectivo"
        aria-label="Entrada / salida de efectivo" style={boton} onClick={onMovimiento}>
        {angosto ? '💵' : '💵 Entrada / salida de efectivo'}
      </button>
      <button type="button" className="btn-secondary" data-testid="caja-cambiar" style={boton} onClick={onCambiar}>Cambiar cajero</button>
      <button type="button" className="btn-secondary" data-testid="caja-cerrar" style={boton} onClick={onCerrar}>Cerrar caja</button>
    </div>
  );
}
