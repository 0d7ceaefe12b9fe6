import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fmt } from '../kit/format.js';
import { INGREDIENTES_INIT as ING, PRODUCTOS_INIT as PROD } from './seed.js';
import {
  recetaCost, insumosCost, costoIngUnit, costoUnit, tandasPosibles, stockOf, rindeDe,
  lineasReceta, consumirTandas, quedaPoco, valorDespensa,
} from './costos.js';

const cerca = (real, esperado, msg) => assert.ok(Math.abs(real - esperado) < 1e-9, `${msg}: ${real} ≠ ${esperado}`);
const ing = (id, stock, cost = 0.01, unit = 'g') => ({ id, name: id, emoji: '', unit, stock, cost });

test('the seed products cost, and can be made, as worked out by hand', () => {
  const casos = [
    // name, batch cost, unit cost, shown, batches, units
    ['Torta de chocolate (1kg)', 3.999, 14.299, '14.30', 6, 6],
    ['Quesillo', 2.9925, 5.0925, '5.09', 3, 3],
    ['Cupcake decorado', 2.496, 0.558, '0.56', 10, 120],
    ['Brownie', 3.92, 0.395, '0.40', 4, 64],
    ['Galletas de mantequilla (docena)', 2.15, 1.2166666666666667, '1.22', 6, 18],
    ['Tres leches (porción)', 3.92, 0.792, '0.79', 4, 40],
  ];
  assert.deepEqual(PROD.map((p) => p.name), casos.map((c) => c[0]));
  for (const [nombre, tanda, unidad, visto, tandas, unidades] of casos) {
    const p = PROD.find((x) => x.name === nombre);
    cerca(recetaCost(p, ING), tanda, `${nombre} batch`);
    cerca(costoUnit(p, ING), unidad, `${nombre} unit`);
    assert.equal(fmt(costoUnit(p, ING)), visto, nombre);
    assert.equal(tandasPosibles(p, ING), tandas, nombre);
    assert.equal(tandasPosibles(p, ING) * rindeDe(p), unidades, nombre);
  }
  const cupcake = PROD[2];
  cerca(costoIngUnit(cupcake, ING), 0.208, 'cupcake ingredients per unit');
  cerca(insumosCost(cupcake), 0.05, 'cupcake supplies');
});

test('edge cases of the costing rules', () => {
  const pantry = [ing('a', 1000, 0.01), ing('b', 399, 0.02)];
  const casos = [
    // what, product, batch cost, ingredients per unit, unit cost, batches
    ['a deleted ingredient costs nothing and blocks batches',
      { recipe: [{ i: 'a', q: 100 }, { i: 'gone', q: 5 }], rinde: 1 }, 1, 1, 1, 0],
    ['no recipe: the hand cost, no batches', { cost: 0.75, manoObra: 1 }, 0, 0.75, 1.75, 0],
    ['no recipe and no hand cost', { manoObra: 0.5 }, 0, 0, 0.5, 0],
    ['an empty recipe uses the hand cost', { recipe: [], cost: '2' }, 0, 2, 2, 0],
    ['no extras means no supplies', { recipe: [{ i: 'a', q: 100 }], rinde: 2 }, 1, 0.5, 0.5, 10],
    ['399 g against 400 g gives no batch', { recipe: [{ i: 'a', q: 10 }, { i: 'b', q: 400 }] }, 8.1, 8.1, 8.1, 0],
    ['399 g against 399 g gives one', { recipe: [{ i: 'b', q: 399 }] }, 7.98, 7.98, 7.98, 1],
    ['rinde 0 counts as 1', { recipe: [{ i: 'a', q: 100 }], rinde: 0 }, 1, 1, 1, 10],
    ['rinde as a text', { recipe: [{ i: 'a', q: 100 }], rinde: '4' }, 1, 0.25, 0.25, 10],
    ['values stored as texts', { recipe: [{ i: 'a', q: '100' }], rinde: '2', manoObra: '0.5', extras: [{ name: 'x', cost: '0.25' }] },
      1, 0.5, 1.25, 10],
    ['non-numeric texts count as 0', { recipe: [{ i: 'a', q: 'mucho' }], manoObra: 'abc', extras: [{ cost: 'x' }] }, 0, 0, 0, 0],
    ['nulls inside the lists are skipped', { recipe: [null, { i: 'a', q: 100 }, 7], extras: [null, { cost: 1 }] }, 1, 1, 2, 10],
    ['a recipe that is not a list counts as none', { recipe: 'harina', cost: 3 }, 0, 3, 3, 0],
    ['labour, supplies and a hand cost stored below 0 count as 0',
      { cost: -3, manoObra: -8, extras: [{ cost: -2 }, { cost: 1 }] }, 0, 0, 1, 0],
  ];
  for (const [que, p, tanda, ingUnidad, unidad, tandas] of casos) {
    cerca(recetaCost(p, pantry), tanda, `${que}: batch`);
    cerca(costoIngUnit(p, pantry), ingUnidad, `${que}: ingredients`);
    cerca(costoUnit(p, pantry), unidad, `${que}: unit`);
    assert.equal(tandasPosibles(p, pantry), tandas, `${que}: batches`);
  }
});

test('batches possible read the pantry stock leniently', () => {
  const receta = { recipe: [{ i: 'a', q: 400 }] };
  const casos = [
    [799.5, 1], // fractional stock
    [800, 2],
    ['1200', 3],
    [-50, 0], // a negative stock is no stock
    [null, 0],
    ['abc', 0],
  ];
  for (const [stock, tandas] of casos) assert.equal(tandasPosibles(receta, [ing('a', stock)]), tandas, String(stock));
  assert.equal(tandasPosibles({ recipe: [{ i: 'a', q: 0 }] }, [ing('a', 10)]), 0, 'a recipe that needs nothing makes nothing');
});

test('one ingredient on two lines counts as one line with both quantities', () => {
  const p = { recipe: [{ i: 'a', q: 300 }, { i: 'b', q: 1 }, { i: 'a', q: 200 }] };
  const pantry = [ing('a', 900, 0.01), ing('b', 10, 1)];
  assert.deepEqual(lineasReceta(p), [{ i: 'a', q: 500 }, { i: 'b', q: 1 }]);
  cerca(recetaCost(p, pantry), 6, 'both lines cost');
  assert.equal(tandasPosibles(p, pantry), 1, '900 g covers 500 g once');
  assert.deepEqual(consumirTandas(pantry, p, 1).map((x) => x.stock), [400, 9]);
  assert.deepEqual(p.recipe[0], { i: 'a', q: 300 }, 'the record is not changed');
});

test('consuming batches takes quantity × n, clamps at 0 and leaves other records alone', () => {
  const cupcake = PROD[2];
  const despues = consumirTandas(ING, cupcake, 3);
  const tomado = Object.fromEntries(ING.map((x, k) => [x.id, x.stock - despues[k].stock]));
  assert.deepEqual(tomado, {
    harina: 900, azucar: 750, huevo: 9, manteq: 450, leche: 540, lcond: 0, choco: 0, cacao: 0,
    qcrema: 0, vainilla: 30, polvo: 24, crema: 0,
  });
  ING.forEach((x, k) => {
    if (tomado[x.id] === 0) assert.equal(despues[k], x, `${x.id} keeps its record`);
    else assert.notEqual(despues[k], x, `${x.id} is a new record`);
  });
  assert.equal(ING[0].stock, 5000, 'the seed is not changed');

  const casos = [
    [{ recipe: [{ i: 'a', q: 400 }] }, 'a', 1000, 3, 0], // short: clamped at 0
    [{ recipe: [{ i: 'a', q: 400 }] }, 'a', '1000', 2, 200], // stock stored as text
    [{ recipe: [{ i: 'a', q: '100' }] }, 'a', 250.5, 1, 150.5],
    [{ recipe: [{ i: 'x', q: 100 }] }, 'a', 500, 3, 500], // not in the recipe
  ];
  for (const [p, id, stock, n, queda] of casos) {
    assert.equal(consumirTandas([ing(id, stock)], p, n)[0].stock, queda, `${stock} - ${n} batches`);
  }
});

test('running low: 5 pieces or 150 of anything else', () => {
  const casos = [
    ['und', 5, true], ['und', 6, false], ['und', 0, true], ['und', '4', true],
    ['g', 150, true], ['g', 150.5, false], ['g', 151, false], ['ml', 100, true], ['ml', 3000, false],
    ['kg', 150, true], [undefined, 200, false], ['g', 'abc', true], ['g', -400, true], ['und', -1, true],
  ];
  for (const [unit, stock, bajo] of casos) assert.equal(quedaPoco({ unit, stock }), bajo, `${stock} ${unit}`);
});

test('pantry value and shop-window stock', () => {
  cerca(valorDespensa(ING), 68.2, 'seed pantry');
  assert.equal(fmt(valorDespensa(ING)), '68.20');
  cerca(valorDespensa([ing('a', '10', '0.5'), ing('b', 'x', 3), { stock: 2 }]), 5, 'lenient');
  cerca(valorDespensa([ing('a', -500, 0.5), ing('b', 2, 1e308), ing('c', 4, 1)]), 4, 'a stock below 0 or a cost beyond a figure adds nothing');
  const casos = [[8, 8], ['3', 3], [undefined, 0], ['x', 0], [-5, 0], ['-2', 0], [1e308, 0], [-0.5, 0]];
  for (const [stock, n] of casos) assert.equal(stockOf({ stock }), n, String(stock));
});
