import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fmt, rf, redondear2, numero, alCentavo, usd, bs, leerEscrito, fmtCant, sumaAlCentavo, partesAlCentavo } from './format.js';

// A small seeded generator, so that a failure names an amount that comes back on the next run.
function azar(semilla) {
  let s = semilla >>> 0;
  return () => ((s = (s * 1664525 + 1013904223) >>> 0) / 2 ** 32);
}

test('fmt writes two decimals after "," with "." between thousands', () => {
  const casos = [
    [0, '0,00'],
    [undefined, '0,00'],
    [5, '5,00'],
    [100, '100,00'],
    [999, '999,00'],
    [1000, '1.000,00'],
    [2345.5, '2.345,50'],
    [250000, '250.000,00'],
    [86400000, '86.400.000,00'],
    [-1500, '-1.500,00'],
    [-999.5, '-999,50'],
    [-123456.7, '-123.456,70'],
  ];
  for (const [n, texto] of casos) assert.equal(fmt(n), texto, `fmt(${n})`);
});

test('fmt rounds half a cent up, from the decimal digits as written, not the binary value', () => {
  const casos = [
    [1.605, '1,61'], // its double lies just below the half: still a half as written
    [999.995, '1.000,00'], // carries into a new group
    [0.125, '0,13'],
    [-0.125, '-0,13'], // away from zero
    [1.005, '1,01'],
    [2.675, '2,68'],
    [187464.425, '187.464,43'],
    [1.0049999999, '1,00'], // below the half as written
    [-0.001, '-0,00'], // the sign survives
    [0.004, '0,00'],
    [0.1 + 0.2, '0,30'],
    [1e-7, '0,00'], // exponent forms are read too
    [-5e-3, '-0,01'],
  ];
  for (const [n, texto] of casos) assert.equal(fmt(n), texto, `fmt(${n})`);
});

test('fmt writes what ICU es-VE writes, over random and awkward amounts', () => {
  const icu = new Intl.NumberFormat('es-VE', { minimumFractionDigits: 2, maximumFractionDigits: 2 });
  const r = azar(2026);
  const montos = [];
  for (let k = 0; k < 4000; k++) {
    montos.push(Math.round(r() * 1e7) / 1000); // amounts with a third decimal: every half cent
    montos.push(Math.floor(r() * 1e5) + 0.005); // exactly half a cent above a whole
    montos.push((Math.round(r() * 1e5) / 100) * 92.47); // bolívares at the seed rate
    montos.push(-Math.round(r() * 1e8) / 1000); // losses
    montos.push(r() * 10 ** Math.floor(r() * 12)); // any size, any digits
  }
  montos.push(0.005, 0.015, 1.005, 2.675, 1.605, 999.995, 187464.425, 1e15 + 0.5, 2 ** 53, 1e21, 1.7e308, 5e-324, -0.005,
    -0.0049, 10.1 + 20.2, 0.1 * 3, 4.35 * 100, 1.15 * 3);
  const distintos = montos.filter((x) => fmt(x) !== icu.format(x));
  assert.deepEqual(distintos.slice(0, 5).map((x) => [x, fmt(x), icu.format(x)]), []);
  assert.ok(montos.length > 20000);
});

test('totals add up in whole cents of the parts as shown', () => {
  assert.equal(sumaAlCentavo([0.005, 0.005]), 0.02); // each half cent shows as a cent
  assert.equal(sumaAlCentavo([10.1, 20.2, -30.3]), 0);
  assert.equal(sumaAlCentavo([]), 0);
  assert.equal(sumaAlCentavo([undefined, 'x', 1.5]), 1.5);
  // A thousand sales of a third of a dollar each: shown $0,33 each, and $330,00 together.
  assert.equal(fmt(sumaAlCentavo(Array(1000).fill(1 / 3))), '330,00');
});

test('parts under a total are rounded so that they add up to it', () => {
  const casos = [
    // parts, total, what is shown
    [[4.0025, 6.0025], 10.005, [4, 6.01]], // equal losses: the cent goes to the later part
    [[10.35, -1.035, 1.4904], 10.8054, [10.35, -1.03, 1.49]], // a discount is a negative part
    [[1 / 3, 1 / 3, 1 / 3], 1, [0.33, 0.33, 0.34]],
    [[2 / 3, 2 / 3, 2 / 3], 2, [0.67, 0.67, 0.66]], // too many cents: taken back from the most gained
    [[5, 5], 10, [5, 5]],
    [[1.234, 2.345], undefined, [1.23, 2.35]], // without a total: only rounded
    [[], 5, []],
    [['x', 2], 2, [0, 2]],
    [[1, 2], 1000000, [1, 2]], // parts that do not make their total are only rounded
    [[0, 0.455, 0.125], 0.59, [0, 0.46, 0.13]], // a part that is nothing stays nothing
    [[0, 0.455, 0.125], 0.58, [0, 0.46, 0.12]], // equal gains: the later part gives the cent back
    [[0, 0], 0.01, [0, 0]],
  ];
  for (const [partes, total, vistas] of casos) {
    const r = partesAlCentavo(partes, total);
    assert.deepEqual(r, vistas, `${partes} → ${total}`);
    const posible = total !== undefined && partes.some((x) => Number(x)) && total !== 1000000;
    if (posible) assert.equal(fmt(sumaAlCentavo(r)), fmt(total));
  }
  // Over random sales: the shown parts always make the shown total.
  const r = azar(7);
  for (let k = 0; k < 2000; k++) {
    const partes = Array.from({ length: 1 + Math.floor(r() * 5) }, () => (r() - 0.2) * 100);
    const total = partes.reduce((s, x) => s + x, 0);
    assert.equal(fmt(sumaAlCentavo(partesAlCentavo(partes, total))), fmt(total), String(partes));
  }
});

test('fmt reads lenient inputs and never throws', () => {
  const casos = [
    [null, '0,00'],
    [false, '0,00'],
    ['', '0,00'],
    [NaN, '0,00'],
    [-0, '0,00'],
    ['12.5', '12,50'],
    [' 7 ', '7,00'],
    ['1e3', '1.000,00'],
    [true, '1,00'],
    [[], '0,00'],
    ['abc', 'NaN'],
    ['1,5', 'NaN'],
    [{}, 'NaN'],
    [Symbol('x'), 'NaN'],
    [{ valueOf() { throw new Error('x'); } }, 'NaN'],
    [Infinity, 'Infinity'],
    [-Infinity, '-Infinity'],
  ];
  for (const [n, texto] of casos) assert.equal(fmt(n), texto, `fmt(${String(n)})`);
});

test('fmt writes numbers past the fixed-point range in full, not in exponent form', () => {
  assert.equal(fmt(1e21), '1.000.000.000.000.000.000.000,00');
  assert.equal(fmt(-2.5e21), '-2.500.000.000.000.000.000.000,00');
  assert.match(fmt(Number.MAX_VALUE), /^179\.769\.313(\.\d{3})+,00$/);
});

test('rf is the same rule as fmt', () => {
  for (const n of [0, 1.605, 999.995, -1500, 'abc']) assert.equal(rf(n), fmt(n));
});

test('redondear2 gives back the number fmt shows', () => {
  const casos = [
    [36.545, 36.55],
    [92.475, 92.48],
    [1.005, 1.01],
    [0.125, 0.13],
    [999.995, 1000],
    [40, 40],
    [-0.001, 0],
    [null, 0],
    [1e21, 1e21],
  ];
  for (const [n, v] of casos) assert.equal(redondear2(n), v, `redondear2(${n})`);
  assert.ok(Object.is(redondear2(-0.001), 0), 'no negative zero');
  assert.ok(Number.isNaN(redondear2('abc')));
});

test('alCentavo: money at the cent, so a residue of a sum is 0 and comparisons see what is shown', () => {
  const casos = [
    [10.1 + 20.2 - 30.3, 0],
    [-(10.1 + 20.2 - 30.3), 0],
    [-0.004, 0],
    [0.004, 0],
    [0.005, 0.01],
    [-0.006, -0.01],
    [10.1 + 20.2, 30.3],
    [(12.12 * 100) / 40, 30.3],
    [undefined, 0],
  ];
  for (const [n, v] of casos) assert.ok(Object.is(alCentavo(n), v), `alCentavo(${n}) is ${alCentavo(n)}, not ${v}`);
  assert.equal(alCentavo(10.1 + 20.2) >= alCentavo((12.12 * 100) / 40), true);
});

test('numero reads stored fields leniently', () => {
  const casos = [
    [undefined, 0],
    [null, 0],
    ['', 0],
    ['abc', 0],
    ['0.75', 0.75],
    [3, 3],
    [Infinity, 0],
    [Symbol('x'), 0],
    [Number.MAX_SAFE_INTEGER, Number.MAX_SAFE_INTEGER],
    [-Number.MAX_SAFE_INTEGER, -Number.MAX_SAFE_INTEGER],
    [1e308, 0],
    [-1e308, 0],
    ['1e300', 0],
    [Number.MAX_SAFE_INTEGER + 2, 0],
  ];
  for (const [v, n] of casos) assert.equal(numero(v), n, `numero(${String(v)})`);
});

test('money reads one way: the symbol after one minus, the comma before the cents', () => {
  const casos = [
    // amount, dollars, bolívares
    [0, '$0,00', 'Bs 0,00'],
    [2027.3, '$2.027,30', 'Bs 2.027,30'],
    [187464.43, '$187.464,43', 'Bs 187.464,43'],
    [86400000, '$86.400.000,00', 'Bs 86.400.000,00'],
    [-2.92, '-$2,92', '-Bs 2,92'],
    [-854.27, '-$854,27', '-Bs 854,27'],
    [-1234567.891, '-$1.234.567,89', '-Bs 1.234.567,89'],
    [-0.001, '$0,00', 'Bs 0,00'], // rounds to nothing: no debt, no minus
    [undefined, '$0,00', 'Bs 0,00'],
  ];
  for (const [n, dolares, bolivares] of casos) {
    assert.equal(usd(n), dolares, `usd(${n})`);
    assert.equal(bs(n), bolivares, `bs(${n})`);
  }
});

test('a typed amount reads the Venezuelan way: the comma decimal, a dot before three digits thousands', () => {
  const casos = [
    ['1.050,25', 1050.25], // a comma: the decimal mark, dots are thousands
    ['1050,25', 1050.25],
    ['0,5', 0.5],
    [',75', 0.75],
    ['36.5', 36.5], // a dot not followed by three digits: the decimal mark
    ['2.75', 2.75],
    ['1.2345', 1.2345],
    ['1.000', 1000], // a dot followed by exactly three digits: thousands
    ['12.500', 12500],
    ['1.050', 1050],
    ['1.000.000', 1000000],
    ['1.200.000', 1200000],
    ['0.125', 0.125], // a number that starts with 0 has no thousands
    ['1.000.5', 1], // a group of three then a fraction: only the first dot is read
    ['1.200.000,5', 1200000.5],
    ['12,5,3', 12.5], // reading stops at the second comma
    ['  40 Bs', 40],
    ['5.', 5],
    ['', NaN],
    ['abc', NaN],
    [',', NaN],
    [null, NaN],
  ];
  for (const [texto, n] of casos) assert.deepEqual(leerEscrito(texto), n, JSON.stringify(texto));
});

test('fmtCant: whole quantities without decimals, the others with two', () => {
  const casos = [
    [1200, '1.200'], [0, '0'], [5, '5'], [1200000, '1.200.000'], [-3, '-3'], [-0, '0'],
    [0.5, '0,50'], [1234.25, '1.234,25'], [12.004, '12'], [12.006, '12,01'], [-0.001, '0'],
    ['60', '60'], [undefined, '0'], [null, '0'], ['x', 'NaN'],
  ];
  for (const [n, texto] of casos) assert.equal(fmtCant(n), texto, String(n));
});
