import { test } from 'node:test';
import assert from 'node:assert/strict';
import { recordar } from './recordar.js';

test('answers are kept by the identity of the arguments, the least recently used dropped first', () => {
  const llamadas = [];
  const suma = recordar((lista, desde) => {
    llamadas.push(desde);
    return { total: lista.filter((x) => x >= desde).length };
  }, 2);
  const a = [1, 2, 3];
  const primero = suma(a, 2);
  assert.equal(suma(a, 2), primero, 'the same lists give the same answer, not worked out again');
  assert.deepEqual(suma([1, 2, 3], 2), { total: 2 }, 'an equal but new list is worked out');
  suma(a, 1); // now a·1 and the copy·2 are kept; a·2 is dropped
  suma(a, 2);
  assert.deepEqual(llamadas, [2, 2, 1, 2]);
  assert.deepEqual(suma(a, NaN), { total: 0 });
  suma(a, NaN);
  assert.equal(llamadas.length, 5, 'NaN finds itself');
});
