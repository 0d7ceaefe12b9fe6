// Number texts for money and quantities in the Venezuelan way: two decimals after a ","
// and "." between groups of three digits of the whole part (2345.5 → "2.345,50"). One mark
// for each job, so "Bs 250.000,00" reads only one way.

/**
 * The number at the start of a text typed by a person, read the Venezuelan way: the comma is
 * always the decimal mark ("1.050,25" → 1050.25, "0,5" → 0.5); a dot followed by exactly three
 * digits marks thousands ("1.000" → 1000, "12.500" → 12500, "1.000.000" → 1000000), any other
 * dot is a decimal mark ("36.5", "2.75", "1.2345"). A number that starts with 0 has no
 * thousands ("0.125" → 0.125). Leading spaces and what follows the number are ignored ("40 Bs"
 * → 40); no number at the start gives NaN. Signs are not read: typed amounts are never negative.
 */
export function leerEscrito(texto) {
  const t = String(texto ?? '').trimStart();
  let m = /^(\d{1,3}(?:\.\d{3})+|\d*),(\d*)/.exec(t);
  if (m && (m[1] || m[2])) return Number(`${m[1].replace(/\./g, '') || '0'}.${m[2] || '0'}`);
  m = /^[1-9]\d{0,2}(?:\.\d{3})+(?![\d.])/.exec(t);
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

// The decimal digits of a number as a person would write it: the shortest text that reads
// back to the same double (1.005 is "1.005", not its binary value 1.00499999…), so that half a
// cent rounds up as on paper, as ICU's es-VE format does. Exponent forms are written out in full.
function digitosDecimales(x) {
  const t = String(Math.abs(x));
  const m = /^(\d+)(?:\.(\d+))?e([+-]\d+)$/.exec(t);
  if (!m) {
    const [entero, fraccion = ''] = t.split('.');
    return { entero, fraccion };
  }
  const digitos = m[1] + (m[2] ?? '');
  const punto = m[1].length + Number(m[3]);
  if (punto <= 0) return { entero: '0', fraccion: '0'.repeat(-punto) + digitos };
  if (punto >= digitos.length) return { entero: digitos + '0'.repeat(punto - digitos.length), fraccion: '' };
  return { entero: digitos.slice(0, punto), fraccion: digitos.slice(punto) };
}

/**
 * Text of a number with `d` decimals, "." before them: rounded from its decimal digits, half a
 * unit of the last place away from zero (1.005 → "1.01", 2.675 → "2.68", −0.125 → "−0.13"). A
 * negative that rounds to nothing keeps its sign ("-0.00"), as ICU writes it.
 */
function fijo(x, d) {
  if (!Number.isFinite(x)) return String(x);
  const { entero, fraccion } = digitosDecimales(x);
  let unidades = BigInt(entero + (fraccion + '0'.repeat(d)).slice(0, d));
  if (fraccion.length > d && fraccion[d] >= '5') unidades += 1n;
  const t = unidades.toString().padStart(d + 1, '0');
  return `${x < 0 ? '-' : ''}${d > 0 ? `${t.slice(0, -d)}.${t.slice(-d)}` : t}`;
}

const fijo2 = (x) => fijo(x, 2);

/** `x` rounded to `d` decimals the way the money text rounds (half up, as written), as a number; never −0. */
export function redondearA(x, d) {
  const n = comoNumero(x);
  if (!Number.isFinite(n)) return n;
  return Number(fijo(n, d)) || 0;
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
  if (!Number.isFinite(x)) return x;
  return Number(fijo2(x)) || 0;
}

/**
 * Money at the cent: the amount fmt shows, as a number, and never −0. Sums of cent amounts in
 * doubles leave residues (10.10 + 20.20 − 30.30 is −3.55e-15); every comparison, sign and
 * zero test on money reads the amounts through this, so what shows as $0.00 is 0.
 */
export const alCentavo = (n) => redondear2(n);

// Whole cents of an amount as fmt shows it; an unreadable amount has none.
function centavos(n) {
  const x = redondear2(n);
  return Number.isFinite(x) ? Math.round(x * 100) : 0;
}

/**
 * The total of amounts as a person adds them on paper: each as it is shown, summed in whole
 * cents. A total drawn over its parts is taken this way, so the parts add up to it.
 */
export function sumaAlCentavo(valores) {
  let c = 0;
  for (const v of valores) c += centavos(v);
  return c / 100 || 0;
}

/**
 * Parts shown under a total they must add up to, to the cent: each part rounded, and the
 * cents the rounding lost or gained given back one at a time to the parts that lost or gained
 * the most (a split sale of $10.005 in two parts of 4.0025 and 6.0025 shows $4.00 and $6.01
 * under $10.01). Signed parts stay signed (a discount given as a negative part). Without a
 * total, the parts are only rounded and their total is sumaAlCentavo of them.
 */
export function partesAlCentavo(partes, total) {
  const exactos = partes.map((p) => {
    const x = comoNumero(p);
    return Number.isFinite(x) ? x : 0;
  });
  const c = exactos.map(centavos);
  let falta = total !== undefined && c.length > 0 ? centavos(total) - c.reduce((s, x) => s + x, 0) : 0;
  // Rounding moves each part by half a cent at most: parts further off their total (a damaged
  // record) do not make it, and are only rounded.
  if (Math.abs(falta) > c.length) falta = 0;
  if (falta !== 0) {
    const paso = Math.sign(falta);
    // What each part lost to its rounding, in cents: the most first when cents are missing;
    // between equals the later part, the one that takes "the rest".
    // Losses within a millionth of a cent are equal: the doubles' own noise decides nothing.
    const perdida = (k) => exactos[k] * 100 - c[k];
    // A part that is nothing stays nothing: it may not even be shown.
    const orden = c.map((x, k) => k).filter((k) => exactos[k] !== 0).sort((a, b) => {
      const d = paso * (perdida(b) - perdida(a));
      return Math.abs(d) > 1e-6 ? d : b - a;
    });
    for (let k = 0; falta !== 0 && orden.length > 0; k = (k + 1) % orden.length) {
      c[orden[k]] += paso;
      falta -= paso;
    }
  }
  return c.map((x) => x / 100 || 0);
}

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
