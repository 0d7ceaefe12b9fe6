import { test } from 'node:test';
import assert from 'node:assert/strict';
import { BCV_DEFECTO, leerTasa, redondearTasa, textoTasa, tasaGuardada, aBs } from './tasa.js';

test('leerTasa reads the leading decimal number of the entry', () => {
  const casos = [
    ['36,5', 36.5],
    ['1.050,25', 1050.25], // with a comma, the dots are thousands
    ['40 Bs', 40],
    ['  92.47', 92.47],
    ['36,545', 36.545], // rounding is the saver's job
    ['36.545', 36545], // a dot before three digits marks thousands
    ['1.000', 1000],
    ['.5', 0.5],
    [',75', 0.75],
    ['5.', 5],
    ['12,5,3', 12.5],
    ['40abc', 40],
    ['0.01', 0.01],
    [36.5, 36.5],
  ];
  for (const [texto, n] of casos) assert.equal(leerTasa(texto), n, String(texto));
});

test('leerTasa refuses empty, zero, negative, non-numeric and endless entries', () => {
  const casos = ['', '   ', '0', '0,00', '-5', '+5', 'abc', 'Bs 40', '.', ',', '9'.repeat(400), '9'.repeat(17), null, undefined];
  for (const texto of casos) assert.equal(leerTasa(texto), null, String(texto));
});

test('a saved rate is the entry rounded to two decimals, half a cent up as written', () => {
  const casos = [
    ['36,545', 36.55],
    ['92,475', 92.48],
    ['36,5', 36.5],
    ['40 Bs', 40],
    ['1,005', 1.01],
  ];
  for (const [texto, v] of casos) assert.equal(redondearTasa(leerTasa(texto)), v, texto);
});

test('textoTasa writes the shortest decimal text with a comma, and leerTasa reads it back', () => {
  const casos = [
    [92.47, '92,47'],
    [40, '40'],
    [36.5, '36,5'],
    [1234.5, '1234,5'],
    [NaN, ''],
    [undefined, ''],
    ['36.5', ''],
  ];
  for (const [n, t] of casos) {
    assert.equal(textoTasa(n), t, String(n));
    if (t) assert.equal(leerTasa(t), n, t);
  }
});

test('tasaGuardada keeps a usable stored rate and otherwise gives 92.47', () => {
  assert.equal(BCV_DEFECTO, 92.47);
  const casos = [
    [36.5, 36.5],
    [0.01, 0.01],
    [0, 92.47],
    [-3, 92.47],
    [Infinity, 92.47],
    [1e308, 92.47],
    [Number.MAX_SAFE_INTEGER, Number.MAX_SAFE_INTEGER],
    [NaN, 92.47],
    ['36.5', 92.47],
    [null, 92.47],
    [{}, 92.47],
  ];
  for (const [v, n] of casos) assert.equal(tasaGuardada(v), n, String(v));
});

test('aBs multiplies without rounding and reads missing values as 0', () => {
  assert.equal(aBs(2.5, 36.5), 91.25);
  assert.equal(aBs(0.1, 3), 0.1 * 3);
  assert.equal(aBs('', 36.5), 0);
  assert.equal(aBs(10, undefined), 0);
});
