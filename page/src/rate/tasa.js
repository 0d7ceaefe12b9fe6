// The BCV exchange rate: bolívares per US dollar, typed in by the owner.
import { esCifra, leerEscrito, numero, redondear2 } from '../kit/format.js';

export const BCV_DEFECTO = 92.47;

/**
 * The rate typed in `texto`, or null when there is none: the leading number as every typed
 * amount is read (leerEscrito: "1.050,25" → 1050.25, "36,5" and "36.5" → 36.5, "1.000" → 1000,
 * "40 Bs" → 40). Valid only
 * when a figure (esCifra) above 0, so a rate the editor takes is one the next start reads back.
 */
export function leerTasa(texto) {
  if (texto === null || texto === undefined) return null;
  const n = leerEscrito(texto);
  return esCifra(n) && n > 0 ? n : null;
}

/** A rate as saved: two decimals by the money text's rule (36.545 → 36.55, 92.475 → 92.48). */
export function redondearTasa(n) {
  return redondear2(n);
}

/**
 * The rate as the editor shows it: its shortest decimal text with the comma every amount on
 * screen uses ("92,47", "40", "36,5"), which leerTasa reads back as the same rate. No thousands
 * marks: the owner edits the figure as typed.
 */
export function textoTasa(n) {
  return typeof n === 'number' && Number.isFinite(n) ? String(n).replace('.', ',') : '';
}

/** The stored rate when it is usable (a figure above 0), else the default. */
export function tasaGuardada(v) {
  return esCifra(v) && v > 0 ? v : BCV_DEFECTO;
}

/** Bolívars for a dollar amount; unrounded, fmt rounds when it is shown. */
export function aBs(usd, tasa) {
  return numero(usd) * numero(tasa);
}
