import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fmt, rf, redondear2, numero, alCentavo, usd, bs, leerEscrito, fmtCant } from './format.js';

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

test('fmt rounds the exact double to the hundredth, ties away from zero', () => {
  const casos = [
    [1.605, '1,60'], // just below the half
    [999.995, '1.000,00'], // just above the half, carries into a new group
    [0.125, '0,13'], // exact tie
    [-0.125, '-0,13'],
    [1.005, '1,00'],
    [-0.001, '-0,00'], // the sign survives
    [0.004, '0,00'],
    [2.675, '2,67'],
  ];
  for (const [n, texto] of casos) assert.equal(fmt(n), texto, `fmt(${n})`);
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
    [92.475, 92.47],
    [1.005, 1],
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

test('a typed amount reads the same with either mark', () => {
  const casos = [
    ['1.050,25', 1050.25], // a comma: the decimal mark, dots are thousands
    ['1050,25', 1050.25],
    ['0,5', 0.5],
    [',75', 0.75],
    ['36.5', 36.5], // no comma: one dot is the decimal mark
    ['1.050', 1.05],
    ['1.200.000', 1200000], // dots between groups of three: thousands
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
