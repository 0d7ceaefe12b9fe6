// Number texts for money and quantities: two decimals, "." before the decimals
// and "." between groups of three digits of the whole part (2345.5 → "2.345.50").

// Beyond this size toFixed switches to exponent form; such doubles are whole numbers.
const LIMITE_FIJO = 1e21;

// Absent, 0, false, "" and NaN count as 0; anything else is converted to a number.
// A value that cannot be converted at all (a Symbol, a throwing valueOf) gives NaN.
function comoNumero(n) {
  if (!n) return 0;
  try {
    return Number(n);
  } catch {
    return NaN;
  }
}

// Two-decimal text by the engine's fixed-point rule: nearest hundredth of the exact
// double, an exact tie away from zero (1.005 → "1.00", 0.125 → "0.13").
function fijo2(x) {
  if (!Number.isFinite(x) || Math.abs(x) < LIMITE_FIJO) return x.toFixed(2);
  return BigInt(x).toString() + '.00';
}

function agrupar(texto) {
  const m = /^(-?)(\d+)(\.\d+)$/.exec(texto);
  if (!m) return texto; // "NaN", "Infinity"
  const [, signo, entero, decimales] = m;
  return signo + entero.replace(/\B(?=(\d{3})+$)/g, '.') + decimales;
}

export function fmt(n) {
  return agrupar(fijo2(comoNumero(n)));
}

// The receipts' name for the same rule.
export const rf = fmt;

// The number that fmt shows, read back as a number (0 for absent values, NaN for text).
export function redondear2(n) {
  const x = comoNumero(n);
  if (!Number.isFinite(x) || Math.abs(x) >= LIMITE_FIJO) return x;
  return Number(x.toFixed(2)) || 0;
}

// Lenient reading of a stored numeric field: absent, empty or non-numeric → 0.
export function numero(v) {
  const x = comoNumero(v);
  return Number.isFinite(x) ? x : 0;
}
