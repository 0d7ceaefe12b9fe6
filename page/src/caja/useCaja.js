// The cash drawer as the shell holds it: the switch, the cashiers, the shifts and the cash
// movements, each a persisted value, and the operations every screen reaches it through.
import { usePersist } from '../store/index.js';
import { CAJA_CFG_DEFAULT, CERRADO, abrirTurno, anteponerTurno, cerrarTurno, firmaCaja, turnoAbierto, turnosActivos } from './turnos.js';
import { diferencias, informeTurno } from './arqueo.js';
import { anteponerMovimiento, crearMovimiento } from './movimientos.js';

export const CLAVE_CAJA_CFG = 'dulce_cajacfg';
export const CLAVE_CAJEROS = 'dulce_cajeros';
export const CLAVE_TURNOS = 'dulce_turnos';
export const CLAVE_MOVCAJA = 'dulce_movcaja';

export function useCaja() {
  const [cfg, setCfg] = usePersist(CLAVE_CAJA_CFG, CAJA_CFG_DEFAULT);
  const [cajeros, setCajeros] = usePersist(CLAVE_CAJEROS, []);
  const [turnos, setTurnos] = usePersist(CLAVE_TURNOS, []);
  const [movimientos, setMovimientos] = usePersist(CLAVE_MOVCAJA, []);
  const activa = turnosActivos(cfg);
  // With the switch off there is no shift: the register works as it always did.
  const abierto = activa ? turnoAbierto(turnos) : null;

  /** Opens a shift now; answers it. */
  const abrir = ({ cajero, nombre, fondo }) => {
    const t = abrirTurno({ cajero, nombre, fondo, ahora: Date.now() });
    setTurnos(anteponerTurno(t));
    return t;
  };

  /**
   * Closes shift `t` with the cash counted, its report worked out from the records it carries
   * (`datos`: ventas, devoluciones, gastos); answers the shift as closed.
   */
  const cerrar = (t, contado, datos) => {
    const informe = informeTurno(t, { ...datos, movimientos });
    const cierre = { contado, informe, diferencia: diferencias(contado, informe), ahora: Date.now() };
    setTurnos(cerrarTurno(t, cierre));
    const { ahora, ...resto } = cierre;
    return { ...t, estado: CERRADO, cierreTs: ahora, cerradoPor: t.cajero, ...resto };
  };

  /** A cash movement of the open shift. */
  const mover = ({ tipo, monto, moneda, motivo }) => {
    if (!abierto) return;
    setMovimientos(anteponerMovimiento(crearMovimiento({ tipo, monto, moneda, motivo, turno: abierto, ahora: Date.now() })));
  };

  /** Who and which shift a record made now carries (see firmaCaja). */
  const firma = (opciones) => firmaCaja(abierto, opciones);

  return { cfg, setCfg, activa, cajeros, setCajeros, turnos, setTurnos, movimientos, abierto, abrir, cerrar, mover, firma };
}
