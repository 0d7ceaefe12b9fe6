// Numbers that count: a sale, a return and a deposit each take the next whole number of
// their own series, given where the record is stored (see store/numeros.js). A new record
// is marked with `numerar: "<serie>"`; once stored it holds `nro` and `serie`. Records made
// before numbers counted keep the number they always showed: the last five digits of their id.
import { nroDe } from './leer.js';

export const MARCA = 'numerar';
export const SERIE_VENTA = 'venta';
export const SERIE_DEVOLUCION = 'devolucion';
export const SERIE_ABONO = 'abono';

/** What a number is called on screens and receipts, by series. */
const NOMBRE = Object.freeze({ [SERIE_VENTA]: 'Venta', [SERIE_DEVOLUCION]: 'Dev.', [SERIE_ABONO]: 'Abono' });

/** A series name as the host takes it: lower-case letters, digits and "_", a letter first. */
export const esSerie = (s) => typeof s === 'string' && /^[a-z][a-z0-9_]{0,31}$/.test(s);

const esRegistro = (x) => x !== null && typeof x === 'object' && !Array.isArray(x);

/** The number a record holds in its series ({ serie, nro }), or null. */
export function numeroGuardado(x) {
  if (!esRegistro(x) || !esSerie(x.serie) || !Number.isSafeInteger(x.nro) || x.nro < 1) return null;
  return { serie: x.serie, nro: x.nro };
}

/** The record marked to be numbered in `serie`. */
export const marcarNumero = (registro, serie) => ({ ...registro, [MARCA]: serie });

/**
 * The number a record shows: six digits of its own number ("000124"), or for a record made
 * before numbers counted the last five digits of its id ("98641"); empty while it has none
 * (marked, its number on the way) or when it has no readable id.
 */
export function numeroDe(x) {
  const g = numeroGuardado(x);
  if (g) return String(g.nro).padStart(6, '0');
  if (esRegistro(x) && MARCA in x) return '';
  return nroDe(x?.id);
}

/**
 * "Venta #000124", "Dev. #000007", "Abono #000031": the number with its series' name, or
 * `defecto`'s name for a record of an older kind; empty without a number.
 */
export function etiquetaNumero(x, defecto = SERIE_VENTA) {
  const n = numeroDe(x);
  if (!n) return '';
  const serie = numeroGuardado(x)?.serie ?? defecto;
  return `${NOMBRE[serie] ?? NOMBRE[defecto] ?? ''} #${n}`.trim();
}
