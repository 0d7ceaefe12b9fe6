import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fmt, rf, redondear2, numero, alCentavo } from './format.js';

test('fmt writes two decimals with "." between thousands', () => {
  const casos = [
    [0, '0.00'],
    [undefined, '0.00'],
    [5, '5.00'],
    [100, '100.00'],
    [999, '999.00'],
    [1000, '1.000.00'],
    [2345.5, '2.345.50'],
    [250000, '250.000.00'],
    [86400000, '86.400.000.00'],
    [-1500, '-1.500.00'],
    [-999.5, '-999.50'],
    [-123456.7, '-123.456.70'],
  ];
  for (const [n, texto] of casos) assert.equal(fmt(n), texto, `fmt(${n})`);
});

test('fmt rounds the exact double to the hundredth, ties away from zero', () => {
  const casos = [
    [1.605, '1.60'], // just below the half
    [999.995, '1.000.00'], // just above the half, carries into a new group
    [0.125, '0.13'], // exact tie
    [-0.125, '-0.13'],
    [1.005, '1.00'],
    [-0.001, '-0.00'], // the sign survives
    [0.004, '0.00'],
    [2.675, '2.67'],
  ];
  for (const [n, texto] of casos) assert.equal(fmt(n), texto, `fmt(${n})`);
});

test('fmt reads lenient inputs and never throws', () => {
  const casos = [
    [null, '0.00'],
    [false, '0.00'],
    ['', '0.00'],
    [NaN, '0.00'],
    [-0, '0.00'],
    ['12.5', '12.50'],
    [' 7 ', '7.00'],
    ['1e3', '1.000.00'],
    [true, '1.00'],
    [[], '0.00'],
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
  assert.equal(fmt(1e21), '1.000.000.000.000.000.000.000.00');
  assert.equal(fmt(-2.5e21), '-2.500.000.000.000.000.000.000.00');
  assert.match(fmt(Number.MAX_VALUE), /^179\.769\.313(\.\d{3})+\.00$/);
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
