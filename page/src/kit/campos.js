// The texts of form fields read as numbers, and numbers written back into fields, the one way
// every field of the page does it: typed the Venezuelan way ("1.000" a thousand, "12,5" twelve
// and a half; kit/format.js leerEscrito) and written with the comma the screens show.
import { fmt, fmtCant, leerEscrito, redondearA } from './format.js';

/**
 * A field text as a number, keeping its decimals; empty or non-numeric gives 0. A leading
 * minus is read, so that a form can say a negative amount counts as 0 instead of dropping it.
 */
export function numCampo(t) {
  if (typeof t === 'number') return Number.isFinite(t) ? t : 0;
  const texto = String(t ?? '').trim();
  const negativo = /^[-−]/.test(texto);
  const x = leerEscrito(negativo ? texto.slice(1) : texto);
  if (!Number.isFinite(x)) return 0;
  return negativo ? -x : x;
}

/** A field text as a whole number: its leading integer (2,5 → 2, −3,7 → −3). */
export function enteroCampo(t) {
  return Math.trunc(numCampo(t));
}

export { redondearA };

/** A number as a field shows it: its digits with the comma, no thousands marks ("1234,5"). */
const conComa = (n) => String(n).replace('.', ',');

/**
 * The starting text of a field for a stored value: numbers written out with the comma, the
 * residue of sums of doubles left out (20.000000000000004 → "20"); anything else empty.
 */
export function textoCampo(v) {
  const n = typeof v === 'number' ? v : typeof v === 'string' && v.trim() !== '' ? Number(v) : NaN;
  return Number.isFinite(n) ? conComa(redondearA(n, 9)) : '';
}

/** `x` rounded to `decimales` as the money format rounds, written without trailing zeros ("0,0035"). */
export function sinCeros(x, decimales) {
  return conComa(redondearA(x, decimales));
}

/**
 * What a money or quantity field's text was read as, said beside it while it is typed in:
 * "= $1.000,00", "= Bs 1.000,00", "= 16,00%", "= 1.000" for a plain quantity; nothing while the
 * field is empty or holds no number.
 */
export function lecturaDe(texto, pre = '$') {
  const t = String(texto ?? '').trim();
  if (t === '' || !Number.isFinite(leerEscrito(t.replace(/^[-−]/, '')))) return '';
  const n = numCampo(t);
  if (pre === '$') return `= ${n < 0 ? '-' : ''}$${fmt(Math.abs(n))}`;
  if (pre === '%') return `= ${fmt(n)}%`;
  if (pre) return `= ${pre} ${fmt(n)}`;
  return `= ${fmtCant(n)}`;
}
