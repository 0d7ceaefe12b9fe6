import { test } from 'node:test';
import assert from 'node:assert/strict';
import { MAX_ANIDADO, demasiadoHondo } from './hondura.js';

// {"x":[[…]]} nested `niveles` deep, built as the page would read it from a file.
const anidado = (niveles) => JSON.parse(`{"x":${'['.repeat(niveles - 1)}${']'.repeat(niveles - 1)}}`);

test('a value deeper than the limit is told apart from one at the limit', () => {
  const casos = [
    [null, false],
    ['[[[[texto]]]]', false],
    [[1, { a: [2] }], false],
    [anidado(MAX_ANIDADO), false],
    [anidado(MAX_ANIDADO + 1), true],
    [[{ sano: 1 }, anidado(60000)], true],
  ];
  for (const [valor, esperado] of casos) assert.equal(demasiadoHondo(valor), esperado);
});
