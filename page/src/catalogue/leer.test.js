import { test } from 'node:test';
import assert from 'node:assert/strict';
import { INGREDIENTES_INIT, PRODUCTOS_INIT } from './seed.js';
import { leerIngs, leerProductos, catDe, fotoDe, emojiIng, emojiProducto } from './leer.js';
import { guardarEn, quitarDe, texto } from '../readers/leer.js';
import { CATS, UNIDADES, EMOJIS, EMOJIS_ING } from './vocab.js';

test('the vocabularies', () => {
  assert.deepEqual(CATS, ['Tortas', 'Cupcakes', 'Galletas', 'Postres', 'Dulces', 'Bebidas', 'Otros']);
  assert.deepEqual(UNIDADES, ['g', 'ml', 'und']);
  assert.equal(EMOJIS.length, 22);
  assert.equal(new Set(EMOJIS).size, 22);
  assert.deepEqual([EMOJIS[0], EMOJIS[21]], ['🎂', '🌸']);
  assert.deepEqual(EMOJIS_ING, ['🌾', '🧂', '🥚', '🧈', '🥛', '🥫', '🍫', '🟤']);
});

test('stored lists: a list keeps its records, anything else counts as the seeds', () => {
  const a = { id: 'a' };
  const casos = [
    [[a, null, 3, 'x', [], a], [a, a]],
    [[], []],
    [null, 'seed'],
    ['[]', 'seed'],
    [{ 0: a }, 'seed'],
  ];
  for (const [v, esperado] of casos) {
    assert.deepEqual(leerIngs(v), esperado === 'seed' ? INGREDIENTES_INIT : esperado, JSON.stringify(v));
    assert.deepEqual(leerProductos(v), esperado === 'seed' ? PRODUCTOS_INIT : esperado, JSON.stringify(v));
  }
  assert.equal(leerIngs([a])[0], a, 'records keep their identity');
});

test('fields of the wrong shape read as their defaults', () => {
  const casos = [
    [texto('Harina'), 'Harina'], [texto(12), '12'], [texto(null), ''], [texto({}), ''], [texto(NaN), ''],
    [catDe({ cat: 'Postres' }), 'Postres'], [catDe({ cat: 'Panes' }), 'Panes'], [catDe({}), 'Tortas'], [catDe({ cat: 3 }), '3'],
    [fotoDe({ img: 'data:image/jpeg;base64,AA' }), 'data:image/jpeg;base64,AA'], [fotoDe({ img: 'http://x/y.jpg' }), ''],
    [fotoDe({ img: 5 }), ''], [emojiIng({ emoji: '' }), '🥣'], [emojiIng({ emoji: '🧈' }), '🧈'],
    [emojiProducto({}), '🧁'], [emojiProducto({ emoji: null }), '🧁'],
  ];
  casos.forEach(([real, esperado], k) => assert.equal(real, esperado, `case ${k}`));
});

test('saving replaces by id in place or appends; deleting removes by id', () => {
  const a = { id: 1, n: 'a' };
  const b = { id: 2, n: 'b' };
  const lista = [a, b];
  const b2 = { id: 2, n: 'b2' };
  assert.deepEqual(guardarEn(lista, b2), [a, b2]);
  assert.deepEqual(guardarEn(lista, { id: 3 }), [a, b, { id: 3 }]);
  assert.equal(guardarEn(lista, b2)[0], a, 'other records keep their identity');
  assert.deepEqual(lista, [a, b], 'the list is not changed');
  assert.deepEqual(quitarDe(lista, { id: 1 }), [b]);
  assert.deepEqual(quitarDe(lista, { id: 9 }), [a, b]);
  // A damaged record without an id is found by identity.
  const sinId = { name: 'x' };
  const conSinId = [a, sinId, { name: 'y' }];
  assert.deepEqual(guardarEn(conSinId, { id: 'ing5', name: 'x2' }, sinId), [a, { id: 'ing5', name: 'x2' }, { name: 'y' }]);
  assert.deepEqual(quitarDe(conSinId, sinId), [a, { name: 'y' }]);
  assert.deepEqual(guardarEn(lista, b2, { id: 2 }), [a, b2], 'an original no longer in the list: by id');
});
