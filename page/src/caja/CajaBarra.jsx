// Who is at the register, shown by the shell on every screen while a shift is open:
// "🧑 Ana · caja abierta 08:02", with the cash in and out, "Cambiar cajero" and "Cerrar caja".
import { atiendeTxt } from './turnos.js';

const boton = { padding: '6px 10px', fontSize: 12.5, whiteSpace: 'nowrap' };
// In the sidebar the buttons take its width and their text wraps rather than spill over.
const botonLateral = { ...boton, whiteSpace: 'normal', width: '100%', lineHeight: 1.3 };

/** `angosto`: a bar under the narrow layout's header; else a block of the sidebar. */
export function CajaBarra({ turno, angosto = false, onMovimiento, onCambiar, onCerrar }) {
  const texto = atiendeTxt(turno, Date.now());
  const estilo = angosto ? boton : botonLateral;
  const botones = (
    <>
      <button type="button" className="btn-secondary" data-testid="caja-movimiento" title="Entrada / salida de efectivo"
        aria-label="Entrada / salida de efectivo" style={estilo} onClick={onMovimiento}>
        {angosto ? '💵' : '💵 Entrada / salida de efectivo'}
      </button>
      <button type="button" className="btn-secondary" data-testid="caja-cambiar" style={estilo} onClick={onCambiar}>Cambiar cajero</button>
      <button type="button" className="btn-secondary" data-testid="caja-cerrar" style={estilo} onClick={onCerrar}>Cerrar caja</button>
    </>
  );
  if (angosto) {
    return (
      <div data-testid="caja-barra" style={{ display: 'flex', alignItems: 'center', gap: 6, flexWrap: 'wrap', padding: '8px 16px',
        borderBottom: '1px solid var(--line)', background: 'var(--surface2)' }}>
        <span data-testid="caja-atiende" style={{ flex: '1 1 160px', fontSize: 13, fontWeight: 700, minWidth: 0 }}>{texto}</span>
        {botones}
      </div>
    );
  }
  return (
    <div data-testid="caja-barra" style={{ display: 'grid', gap: 6, padding: 10, borderRadius: 12, border: '1px solid var(--line)',
      background: 'var(--surface2)' }}>
      <div data-testid="caja-atiende" style={{ fontSize: 13, fontWeight: 700, lineHeight: 1.35 }}>{texto}</div>
      {botones}
    </div>
  );
}
