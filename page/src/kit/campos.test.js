import { test } from 'node:test';
import assert from 'node:assert/strict';
import { numCampo, enteroCampo, textoCampo, sinCeros, redondearA, lecturaDe } from './campos.js';

test('field texts read the Venezuelan way, as numbers and as whole numbers', () => {
  const casos = [
    ['2,5', 2.5, 2], ['2.5', 2.5, 2], ['1.000', 1000, 1000], ['12.500', 12500, 12500], ['1.000,50', 1000.5, 1000],
    ['-3', -3, -3], ['-3,7', -3.7, -3], ['−3,7', -3.7, -3], ['', 0, 0], ['abc', 0, 0], [' 12 ', 12, 12],
    [undefined, 0, 0], [7, 7, 7], [NaN, 0, 0], ['0,0035', 0.0035, 0], ['0.0035', 0.0035, 0], ['0.125', 0.125, 0],
  ];
  for (const [t, n, e] of casos) {
    assert.equal(numCampo(t), n, `numCampo(${t})`);
    assert.equal(enteroCampo(t), e, `enteroCampo(${t})`);
  }
});

test('numbers go into fields with the comma, without the residue of sums', () => {
  const casos = [[5000, '5000'], [0.0012, '0,0012'], [12.5, '12,5'], ['12', '12'], [40 - 10.1 - 9.9, '20'], [0.3 - 0.2, '0,1'],
    [1234.56, '1234,56'], ['x', ''], [null, ''], [NaN, ''], [{}, '']];
  for (const [v, t] of casos) {
    assert.equal(textoCampo(v), t, `textoCampo(${v})`);
    assert.equal(numCampo(t), t === '' ? 0 : redondearA(Number(v), 9), `read back: ${t}`);
  }
  const redondeos = [[1.116, 2, '1,12'], [1.005, 2, '1,01'], [0.0035, 5, '0,0035'], [2 / 3, 5, '0,66667'], [1e-6, 5, '0'], [-1e-6, 5, '0'],
    [3, 2, '3']];
  for (const [x, d, t] of redondeos) assert.equal(sinCeros(x, d), t, `sinCeros(${x}, ${d})`);
  assert.ok(Object.is(redondearA(-0.001, 2), 0));
});

test('beside a field, the amount its text was read as', () => {
  const casos = [
    ['1.000', '$', '= $1.000,00'], ['1.000', 'Bs', '= Bs 1.000,00'], ['36.5', '$', '= $36,50'], ['12,5', '$', '= $12,50'],
    ['16', '%', '= 16,00%'], ['1.500', '', '= 1.500'], ['2,5', '', '= 2,50'], ['-3', '$', '= -$3,00'], ['', '$', ''], ['  ', '$', ''],
    ['abc', '$', ''], [',', '$', ''], [undefined, '$', ''],
  ];
  for (const [t, pre, lectura] of casos) assert.equal(lecturaDe(t, pre), lectura, `${t} ${pre}`);
});
