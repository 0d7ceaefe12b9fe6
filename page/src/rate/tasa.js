// The BCV exchange rate: bolívares per US dollar, typed in by the owner.
import { esCifra, numero, redondear2 } from '../kit/format.js';

export const BCV_DEFECTO = 92.47;

/**
 * The rate typed in `texto`, or null when there is none. The first "," is a decimal comma;
 * reading takes the longest leading decimal number after any spaces and ignores the rest
 * ("1.050,25" → 1.05, "40 Bs" → 40). Valid only when a figure (esCifra) above 0, so a rate
 * the editor takes is one the next start reads back.
 */
export function leerTasa(texto) {
  if (texto === null || texto === undefined) return null;
  const m = /^\s*(\d+(?:\.\d*)?|\.\d+)/.exec(String(texto).replace(',', '.'));
  if (!m) return null;
  const n = Number(m[1]);
  return esCifra(n) && n > 0 ? n : null;
}

/** A rate as saved: two decimals by the money text's rule (36.545 → 36.55, 92.475 → 92.47). */
export function redondearTasa(n) {
  return redondear2(n);
}

/** The rate as the editor shows it: its shortest decimal text (92.47, 40, 36.5). */
export function textoTasa(n) {
  return typeof n === 'number' && Number.isFinite(n) ? String(n) : '';
}

/** The stored rate when it is usable (a figure above 0), else the default. */
export function tasaGuardada(v) {
  return esCifra(v) && v > 0 ? v : BCV_DEFECTO;
}

/** Bolívars for a dollar amount; unrounded, fmt rounds when it is shown. */
export function aBs(usd, tasa) {
  return numero(usd) * numero(tasa);
}
