// Reading the texts of form fields as numbers, and writing numbers back into fields.

/** A field text as a number, keeping its decimals; empty or non-numeric gives 0. */
export function numCampo(t) {
  const x = parseFloat(typeof t === 'number' ? t : String(t ?? '').trim());
  return Number.isFinite(x) ? x : 0;
}

/** A field text as a whole number: its leading integer (2.5 → 2, −3.7 → −3). */
export function enteroCampo(t) {
  return Math.trunc(numCampo(t));
}

/** The starting text of a field for a stored value: numbers written out, anything else empty. */
export function textoCampo(v) {
  if (typeof v === 'number') return Number.isFinite(v) ? String(v) : '';
  if (typeof v === 'string' && v.trim() !== '' && Number.isFinite(Number(v))) return v.trim();
  return '';
}

/** `x` rounded to `decimales` as the money format rounds, written without trailing zeros. */
export function sinCeros(x, decimales) {
  const n = Number(x.toFixed(decimales));
  return String(n === 0 ? 0 : n); // no "-0"
}
