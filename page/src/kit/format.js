// Number texts for money and quantities in the Venezuelan way: two decimals after a ","
// and "." between groups of three digits of the whole part (2345.5 → "2.345,50"). One mark
// for each job, so "Bs 250.000,00" reads only one way.

// Beyond this size toFixed switches to exponent form; such doubles are whole numbers.
const LIMITE_FIJO = 1e21;

/**
 * The number at the start of a text typed by a person, read one way everywhere: when a ","
 * follows the digits it is the decimal mark and dots are thousands ("1.050,25" → 1050.25);
 * otherwise a single dot is the decimal mark ("36.5"), and dots between groups of three are
 * thousands ("1.200.000"). Leading spaces and what follows the number are ignored ("40 Bs" →
 * 40); no number at the start gives NaN. Signs are not read: typed amounts are never negative.
 */
export function leerEscrito(texto) {
  const t = String(texto ?? '').trimStart();
  let m = /^(\d{1,3}(?:\.\d{3})+|\d*),(\d*)/.exec(t);
  if (m && (m[1] || m[2])) return Number(`${m[1].replace(/\./g, '') || '0'}.${m[2] || '0'}`);
  m = /^\d{1,3}(?:\.\d{3}){2,}(?![\d.,])/.exec(t);
  if (m) return Number(m[0].replace(/\./g, ''));
  m = /^(\d+(?:\.\d*)?|\.\d+)/.exec(t);
  return m ? Number(m[1]) : NaN;
}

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
// double, an exact tie away from zero (1.005 → "1,00", 0.125 → "0,13").
function fijo2(x) {
  if (!Number.isFinite(x) || Math.abs(x) < LIMITE_FIJO) return x.toFixed(2);
  return BigInt(x).toString() + '.00';
}

function agrupar(texto) {
  const m = /^(-?)(\d+)\.(\d+)$/.exec(texto);
  if (!m) return texto; // "NaN", "Infinity"
  const [, signo, entero, decimales] = m;
  return `${signo}${entero.replace(/\B(?=(\d{3})+$)/g, '.')},${decimales}`;
}

export function fmt(n) {
  return agrupar(fijo2(comoNumero(n)));
}

/**
 * A quantity (stock, a recipe's amount, units sold): whole ones without decimals ("1.200"),
 * others with fmt's two ("0,50", "12,25"), so eggs never read "1.200,00 und".
 */
export function fmtCant(n) {
  const x = redondear2(n);
  return Number.isInteger(x) ? fmt(x).slice(0, -3) : fmt(n);
}

// The receipts' name for the same rule.
export const rf = fmt;

// A negative amount carries one minus, before its symbol: "-$2,92", "-Bs 270,01". One that
// rounds to nothing is no debt: "$0,00".
function conSimbolo(simbolo, n) {
  const t = fmt(n);
  if (t === '-0,00') return `${simbolo}0,00`;
  return t.startsWith('-') ? `-${simbolo}${t.slice(1)}` : `${simbolo}${t}`;
}

/** Dollars: "$2.027,30", "-$2,92". */
export const usd = (n) => conSimbolo('$', n);

/** Bolívares: "Bs 187.464,43", "-Bs 270,01". */
export const bs = (n) => conSimbolo('Bs ', n);

// The number that fmt shows, read back as a number (0 for absent values, NaN for text).
export function redondear2(n) {
  const x = comoNumero(n);
  if (!Number.isFinite(x) || Math.abs(x) >= LIMITE_FIJO) return x;
  return Number(x.toFixed(2)) || 0;
}

/**
 * Money at the cent: the amount fmt shows, as a number, and never −0. Sums of cent amounts in
 * doubles leave residues (10.10 + 20.20 − 30.30 is −3.55e-15); every comparison, sign and
 * zero test on money reads the amounts through this, so what shows as $0.00 is 0.
 */
export const alCentavo = (n) => redondear2(n);

/**
 * The largest figure a stored number may hold. Beyond it whole units are no longer exact,
 * and two such figures added or multiplied can overflow to Infinity: no shop holds it.
 */
export const CIFRA_MAXIMA = Number.MAX_SAFE_INTEGER;

/** Whether `x` is a number the page can count with: finite and within CIFRA_MAXIMA. */
export const esCifra = (x) => typeof x === 'number' && Number.isFinite(x) && Math.abs(x) <= CIFRA_MAXIMA;

// Lenient reading of a stored numeric field: absent, empty, non-numeric or beyond
// CIFRA_MAXIMA → 0.
export function numero(v) {
  const x = comoNumero(v);
  return esCifra(x) ? x : 0;
}
