import { test } from 'node:test';
import assert from 'node:assert/strict';
import { devuelta, esRegistro, lista, nroDe, numero, registros, texto } from './leer.js';

test('receipt number: the last five digits of the id, leading zeros kept', () => {
  const casos = [[1767225600042, '00042'], [1767225612345, '12345'], [42, '42'], ['1767225600042', '00042'], [1.5, ''], [null, ''], [-7, '']];
  for (const [id, nro] of casos) assert.equal(nroDe(id), nro, String(id));
});

test('receipt number: an id with no whole digits to give shows none', () => {
  const casos = [
    [17345678901.5, ''], ['17345678901.5', ''], ['-12345', ''], ['12a45', ''], [' 12345', ''], ['', ''],
    [Number.MAX_SAFE_INTEGER + 2, ''], [Infinity, ''], [NaN, ''], [undefined, ''], [{}, ''], [[12345], ''], [true, ''],
    [0, '0'], ['007', '007'], [Number.MAX_SAFE_INTEGER, '40991'],
  ];
  for (const [id, nro] of casos) assert.equal(nroDe(id), nro, String(id));
});

test('records, lists and texts of the wrong shape read as empty', () => {
  const a = { id: 1 };
  for (const [v, esperado] of [[a, true], [{}, true], [null, false], [[], false], ['x', false], [3, false], [undefined, false]]) {
    assert.equal(esRegistro(v), esperado, JSON.stringify(v));
  }
  for (const leer of [registros, lista]) {
    assert.deepEqual(leer([a, null, 3, 'x', [], a]), [a, a]);
    for (const raro of [null, undefined, 'x', 7, { 0: a }]) assert.deepEqual(leer(raro), [], String(raro));
    const sano = [a, { id: 2 }];
    assert.equal(leer(sano), sano, 'a sound list is read as it is, not copied');
  }
  const casos = [['Harina', 'Harina'], [12, '12'], [0.5, '0.5'], [null, ''], [{}, ''], [NaN, ''], [Infinity, ''], [true, '']];
  for (const [v, esperado] of casos) assert.equal(texto(v), esperado, String(v));
  assert.deepEqual([numero('2.5'), numero('x'), numero(null)], [2.5, 0, 0]);
});

test('only a sale marked returned with true counts as returned', () => {
  const casos = [[{ devuelta: true }, true], [{ devuelta: 'true' }, false], [{ devuelta: 1 }, false], [{}, false], [null, false]];
  for (const [v, esperado] of casos) assert.equal(devuelta(v), esperado, JSON.stringify(v));
});
