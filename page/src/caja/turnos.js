// Shifts ("dulce_turnos"), with the switch "Control de caja por turnos" on: one open at a time,
// opened by a cashier with the float counted in dollars and in bolívares, closed by counting
// the drawer blind. Every record made while one is open carries who and which shift. Kept
// newest first, like the other long lists; the open shift is the newest not yet closed.
import { esRegistro, numero, registros, texto } from '../readers/leer.js';
import { diaMesCorto, horaMinuto, inicioDia } from '../kit/dates.js';
import { DUENO, leerCajeros } from './cajeros.js';

export const ABIERTO = 'abierto';
export const CERRADO = 'cerrado';

/** The switch's record ("dulce_cajacfg") and its default: off, the register as it always was. */
export const CAJA_CFG_DEFAULT = Object.freeze({ turnos: false });
export const turnosActivos = (cfg) => esRegistro(cfg) && cfg.turnos === true;

/** The shifts of a stored value: records with an id; anything else is left out. */
export const leerTurnos = (v) => registros(v).filter((t) => Number.isFinite(t.id));

export const estaAbierto = (t) => esRegistro(t) && t.estado === ABIERTO;

/** The open shift, or null. */
export const turnoAbierto = (turnos) => leerTurnos(turnos).find(estaAbierto) ?? null;

/** A shift opened at `ahora` by `cajero` (its id and name) with the float `fondo` { usd, bs }. */
export function abrirTurno({ cajero, nombre, fondo, ahora }) {
  return {
    id: ahora,
    ts: ahora,
    cajero,
    nombre: texto(nombre),
    fondo: { usd: numero(fondo?.usd), bs: numero(fondo?.bs) },
    estado: ABIERTO,
  };
}

/** Updater: the new shift at the front of the shifts. */
export const anteponerTurno = (t) => (prev) => [t, ...registros(prev)];

/**
 * Updater: shift `t` closed at `ahora` by its cashier, with what was counted, the report
 * worked out then and its differences; nothing when it is no longer open.
 */
export const cerrarTurno = (t, { contado, informe, diferencia, ahora }) => (prev) => {
  const lista = registros(prev);
  const i = lista.findIndex((x) => x.id === t.id && estaAbierto(x));
  if (i < 0) return prev;
  const nueva = lista.slice();
  nueva[i] = { ...lista[i], estado: CERRADO, cierreTs: ahora, cerradoPor: lista[i].cajero, contado, informe, diferencia };
  return nueva;
};

/**
 * Who and which shift a record made now carries: at the register and in the orders, the open
 * shift's cashier; in the owner's screens (`delDueno`), the owner. Without a shift, the owner.
 */
export function firmaCaja(turno, { delDueno = false } = {}) {
  if (!estaAbierto(turno)) return { cajero: DUENO };
  return { cajero: delDueno ? DUENO : turno.cajero, turno: turno.id };
}

/** The opening time as the shell shows it: "08:02" today, "ayer 20:15", "12 dic 20:15". */
export function aperturaTxt(turno, ahora) {
  const ts = numero(turno?.ts);
  const hoy = inicioDia(ahora);
  if (ts >= hoy) return horaMinuto(ts);
  if (ts >= inicioDia(hoy - 1)) return `ayer ${horaMinuto(ts)}`;
  return `${diaMesCorto(ts)} ${horaMinuto(ts)}`;
}

/** "🧑 Ana · caja abierta 08:02". */
export const atiendeTxt = (turno, ahora) => `🧑 ${texto(turno?.nombre) || '—'} · caja abierta ${aperturaTxt(turno, ahora)}`;

/** What closing says of a shift opened on an earlier day; null for one of today. */
export function avisoOtroDia(turno, ahora) {
  const ts = numero(turno?.ts);
  if (ts >= inicioDia(ahora)) return null;
  return `Este turno quedó abierto desde el ${diaMesCorto(ts)} a las ${horaMinuto(ts)}. Ciérralo con lo que hay hoy en la caja.`;
}

export const SUGERENCIA_TURNOS = 'Ya tienes cajeros: activa «Control de caja por turnos» en 🔒 Administrador para cuadrar la caja de cada uno.';

/** What Inicio's "Alertas" suggests once a cashier exists and shifts are still off; null otherwise. */
export const sugerirTurnos = (cajeros, activa) =>
  !activa && leerCajeros(cajeros).some((c) => c.activo) ? SUGERENCIA_TURNOS : null;
