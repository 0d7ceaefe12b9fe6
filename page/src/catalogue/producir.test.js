import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fmtCant } from '../kit/format.js';
import { INGREDIENTES_INIT as ING, PRODUCTOS_INIT as PROD } from './seed.js';
import { tandasPosibles } from './costos.js';
import { cuentaEnUso, lineasProducir, tomarIngredientes, sumarVitrina } from './producir.js';

test('the count stays within 1 and the batches possible', () => {
  const casos = [[1, 10, 1], [3, 10, 3], [11, 10, 10], [0, 10, 1], [-4, 10, 1], [2, 1, 1], [1, 0, 1]];
  for (const [cuenta, max, uso] of casos) assert.equal(cuentaEnUso(cuenta, max), uso, `${cuenta} of ${max}`);
});

test('producing the cupcake three times, as worked out by hand', () => {
  const cupcake = PROD[2];
  assert.equal(tandasPosibles(cupcake, ING), 10);
  const filas = lineasProducir(cupcake, ING, 3);
  assert.deepEqual(filas.map((f) => [f.nombre, f.toma, f.falta]), [
    ['Harina de trigo', 900, false], ['Azúcar', 750, false], ['Huevos', 9, false], ['Mantequilla', 450, false],
    ['Leche líquida', 540, false], ['Esencia de vainilla', 30, false], ['Polvo de hornear', 24, false],
  ]);
  const manteq = filas[3];
  assert.equal(`${manteq.emoji} ${manteq.nombre}`, '🧈 Mantequilla');
  assert.equal(`${fmtCant(manteq.toma)} ${manteq.unidad} (hay ${fmtCant(manteq.hay)})`, '450 g (hay 1.500)');

  const ings = tomarIngredientes(cupcake, 3)(ING);
  assert.deepEqual(ings.map((x) => x.stock), [4100, 3250, 51, 1050, 2460, 1200, 900, 500, 800, 170, 226, 1000]);
  const prods = sumarVitrina(cupcake, 3)(PROD);
  assert.equal(prods[2].stock, 44);
  assert.deepEqual(prods.filter((_, k) => k !== 2), PROD.filter((_, k) => k !== 2));
  assert.equal(PROD[2].stock, 8, 'the seed is not changed');
});

test('short rows are marked; gone ingredients are named as such', () => {
  const p = { recipe: [{ i: 'a', q: 400 }, { i: 'b', q: 1 }] };
  const filas = lineasProducir(p, [{ id: 'a', name: 'A', unit: 'g', stock: 799 }], 2);
  assert.deepEqual(filas.map((f) => [f.nombre, f.toma, f.hay, f.falta]), [['A', 800, 799, true], ['Ingrediente eliminado', 2, 0, true]]);
});

test('the shop window grows on the product as it stands in the list now', () => {
  const brownie = PROD[3];
  const vendido = { ...brownie, stock: 2 };
  const lista = [PROD[0], vendido];
  assert.deepEqual(sumarVitrina(brownie, 4)(lista).map((p) => p.stock), [0, 66], 'rinde 16 × 4 on top of 2');
  assert.equal(sumarVitrina({ id: 7, rinde: '3', stock: '1' }, 2)([{ id: 7, rinde: 3, stock: '1' }])[0].stock, 7);
  assert.deepEqual(tomarIngredientes(brownie, 1)(null).length, 12, 'a damaged list counts as the seeds');
});
