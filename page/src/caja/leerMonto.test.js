import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ERROR_CERO, ERROR_NEGATIVO, ERROR_NUMERO, ERROR_VACIO, leerMonto } from './leerMonto.js';

test('a cash field holds a number of its currency, or says why not beside it', () => {
  const casos = [
    ['20', {}, { valor: 20 }],
    [' 20,50 ', {}, { valor: 20.5 }],
    ['1.250,00', {}, { valor: 1250 }],
    ['20.5', {}, { valor: 20.5 }],
    ['0', {}, { valor: 0 }],
    [7, {}, { valor: 7 }],
    ['', {}, { error: ERROR_VACIO }],
    ['   ', {}, { error: ERROR_VACIO }],
    [undefined, {}, { error: ERROR_VACIO }],
    ['-5', {}, { error: ERROR_NEGATIVO }],
    ['−5', {}, { error: ERROR_NEGATIVO }],
    ['abc', {}, { error: ERROR_NUMERO }],
    ['20 Bs', {}, { error: ERROR_NUMERO }],
    ['1e3', {}, { error: ERROR_NUMERO }],
    [',', {}, { error: ERROR_NUMERO }],
    ['0', { mayorQueCero: true }, { error: ERROR_CERO }],
    ['5', { mayorQueCero: true }, { valor: 5 }],
  ];
  for (const [texto, opciones, esperado] of casos) assert.deepEqual(leerMonto(texto, opciones), esperado, String(texto));
});
