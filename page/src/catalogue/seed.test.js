import { test } from 'node:test';
import assert from 'node:assert/strict';
import { INGREDIENTES_INIT, PRODUCTOS_INIT } from './seed.js';

test('seed ingredients: twelve, unique ids, valid units and costs', () => {
  assert.deepEqual(
    INGREDIENTES_INIT.map((i) => i.id),
    ['harina', 'azucar', 'huevo', 'manteq', 'leche', 'lcond', 'choco', 'cacao', 'qcrema', 'vainilla', 'polvo', 'crema'],
  );
  for (const i of INGREDIENTES_INIT) {
    assert.deepEqual(Object.keys(i), ['id', 'name', 'emoji', 'unit', 'stock', 'cost'], i.id);
    assert.ok(['g', 'ml', 'und'].includes(i.unit), i.id);
    assert.ok(i.cost > 0 && i.stock > 0, i.id);
    assert.equal(i.name, i.name.normalize('NFC').trim(), i.id);
  }
  assert.deepEqual(INGREDIENTES_INIT[1], { id: 'azucar', name: 'Azúcar', emoji: '🧂', unit: 'g', stock: 4000, cost: 0.001 });
});

test('seed products: six, records as the editors keep them', () => {
  assert.deepEqual(PRODUCTOS_INIT.map((p) => p.id), [1, 2, 3, 4, 5, 6]);
  const ings = new Set(INGREDIENTES_INIT.map((i) => i.id));
  for (const p of PRODUCTOS_INIT) {
    assert.ok(!('img' in p) && !('cost' in p), `${p.id} has neither photo nor hand cost`);
    assert.ok(p.price > 0 && p.rinde >= 1 && p.stock >= 0 && p.porciones >= 1 && p.manoObra >= 0, String(p.id));
    assert.ok(p.recipe.length > 0, String(p.id));
    for (const l of p.recipe) assert.ok(ings.has(l.i) && l.q > 0, `${p.id}: ${l.i}`);
    for (const e of p.extras ?? []) assert.ok(e.name && e.cost > 0, `${p.id}: ${e.name}`);
  }
  assert.deepEqual(
    PRODUCTOS_INIT.map((p) => 'extras' in p),
    [true, true, true, false, false, false],
    'products without supplies have no extras field',
  );
});

test('a seed product reads field by field as stored', () => {
  assert.deepEqual(PRODUCTOS_INIT[1], {
    id: 2,
    name: 'Quesillo',
    cat: 'Postres',
    emoji: '🍮',
    price: 12,
    rinde: 1,
    stock: 1,
    porciones: 8,
    manoObra: 1.5,
    extras: [{ name: 'Envase', cost: 0.6 }],
    recipe: [
      { i: 'huevo', q: 5 },
      { i: 'lcond', q: 395 },
      { i: 'leche', q: 395 },
      { i: 'azucar', q: 120 },
    ],
  });
  assert.equal(PRODUCTOS_INIT[5].name, 'Tres leches (porción)');
});
