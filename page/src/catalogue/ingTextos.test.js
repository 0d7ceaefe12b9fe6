import { test } from 'node:test';
import assert from 'node:assert/strict';
import { costoIngTxt, stockIngTxt } from './ingTextos.js';

test('grams and millilitres read by the kilo and the litre, pieces one by one', () => {
  const casos = [
    // unit, cost, stock, cost text, stock text
    ['g', 0.0012, 25000, '$1,20 por kg', '25 kg'],
    ['g', 0.006, 1500, '$6,00 por kg', '1,50 kg'],
    ['g', 0.01, 999, '$10,00 por kg', '999 g'],
    ['ml', 0.0015, 3000, '$1,50 por L', '3 L'],
    ['ml', 0.02, 200, '$20,00 por L', '200 ml'],
    ['und', 0.14, 60, '$0,14 por und', '60 und'],
    ['und', 0.14, 2.5, '$0,14 por und', '2,50 und'],
    ['g', 'x', -4, '$0,00 por kg', '0 g'],
    ['', 1, 5, '$1,00 por ', '5'],
  ];
  for (const [unit, cost, stock, c, s] of casos) {
    assert.equal(costoIngTxt({ unit, cost }), c, `${unit} ${cost}`);
    assert.equal(stockIngTxt({ unit, stock }), s, `${unit} ${stock}`);
  }
  assert.equal(costoIngTxt({ unit: 'g', cost: 0.006 }, '/'), '$6,00/kg');
});
