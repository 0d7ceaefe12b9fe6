// The switch "Control de caja por turnos" (off by default): with it on, selling needs an open
// shift; switching it on says first what changes. It cannot go off while a shift is open.
import { Toggle } from '../kit/Toggle.jsx';
import { avisar, confirmar } from '../kit/dialogo.jsx';

export const EXPLICACION_TURNOS =
  'Con el control por turnos, para vender hay que abrir la caja: quién atiende (con su PIN) y el fondo inicial en dólares y en bolívares. ' +
  'Cada venta, devolución, abono y movimiento de efectivo queda con su cajero y su turno. Al cerrar la caja se cuenta el efectivo ' +
  'sin ver lo esperado, y el reporte del turno dice si sobra o falta en cada moneda.';
export const AVISO_APAGAR_ABIERTO = 'Hay una caja abierta. Ciérrala antes de apagar el control por turnos.';

export function ControlTurnos({ activa, setCfg, abierto }) {
  const cambiar = async (encender) => {
    if (encender) {
      if (!(await confirmar({ titulo: 'Control de caja por turnos', texto: EXPLICACION_TURNOS, verbo: 'Activar' }))) return;
    } else if (abierto) {
      await avisar(AVISO_APAGAR_ABIERTO, 'Control de caja por turnos');
      return;
    }
    setCfg((c) => ({ ...(c !== null && typeof c === 'object' ? c : {}), turnos: encender }));
  };
  return (
    <div data-testid="control-turnos" style={{ marginBottom: 14 }}>
      <label style={{ display: 'flex', alignItems: 'center', gap: 10, fontWeight: 700, cursor: 'pointer' }}>
        <Toggle data-testid="turnos-switch" on={activa} onChange={cambiar} />
        Control de caja por turnos
      </label>
      <p style={{ color: 'var(--text3)', fontSize: 12.5, margin: '6px 0 0' }}>
        {activa
          ? 'Activo: para vender hay que abrir la caja. Cada venta queda con su cajero y su turno.'
          : 'Apagado: se vende sin abrir caja. Actívalo cuando atiendan varias personas o quieras cuadrar la caja.'}
      </p>
    </div>
  );
}
