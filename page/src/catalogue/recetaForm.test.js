import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fmt } from '../kit/format.js';
import { INGREDIENTES_INIT as ING, PRODUCTOS_INIT as PROD } from './seed.js';
import { costoUnit } from './costos.js';
import {
  formReceta, cifrasReceta, puedeGuardarReceta, avisoCosto, sugerencias, chipSemaforo, registroReceta, lineaReceta, lineaInsumo, esNuevo,
} from './recetaForm.js';

const sinClaves = (f) => ({
  ...f,
  recipe: f.recipe.map(({ i, q }) => ({ i, q })),
  extras: f.extras.map(({ name, cost }) => ({ name, cost })),
});

test('starting texts: the record, or a new product', () => {
  assert.deepEqual(sinClaves(formReceta(undefined)), {
    name: '', cat: 'Tortas', emoji: '🧁', img: '', price: '', rinde: '1', stock: '0', cost: '',
    recipe: [], porciones: '1', manoObra: '', extras: [],
  });
  const torta = sinClaves(formReceta(PROD[0]));
  assert.equal(torta.price, '25');
  assert.equal(torta.manoObra, '8');
  assert.deepEqual(torta.extras, [{ name: 'Base de cartón', cost: '0,8' }, { name: 'Caja para torta', cost: '1,5' }]);
  assert.deepEqual(torta.recipe[0], { i: 'harina', q: '400' });
  assert.equal(formReceta({ id: 1, manoObra: 0 }).manoObra, '', 'a labour of 0 shows empty');
  const roto = sinClaves(formReceta({ id: 9, name: null, recipe: [null, { i: 'a', q: 'x' }], rinde: 'x', extras: 'caja', cat: 4 }));
  assert.deepEqual([roto.name, roto.rinde, roto.recipe, roto.extras, roto.cat], ['', '1', [{ i: 'a', q: '' }], [], '4']);
  const f = formReceta(PROD[0]);
  assert.notEqual(f.recipe[0].k, f.recipe[1].k, 'every line has its own key');
  assert.notEqual(f.recipe[0], PROD[0].recipe[0], 'lines are copies');
  assert.deepEqual([esNuevo(undefined), esNuevo({ name: 'x' }), esNuevo(PROD[0])], [true, true, false]);
});

test('the live figures of the seed cake match the product list', () => {
  const c = cifrasReceta(formReceta(PROD[0]), ING);
  const vistos = [c.ingredientes, c.manoObra, c.insumos, c.costoUnidad, c.margen, c.porPorcion].map(fmt);
  assert.deepEqual(vistos, ['4,00', '8,00', '2,30', '14,30', '10,70', '2,08']);
  for (const p of PROD) {
    assert.ok(Math.abs(cifrasReceta(formReceta(p), ING).costoUnidad - costoUnit(p, ING)) < 1e-12, p.name);
  }
});

test('live figures read the field texts', () => {
  const base = formReceta(undefined);
  const casos = [
    ['yield as a whole number', { rinde: '2.5', recipe: [lineaReceta('harina', '1000')] }, { rinde: 2, ingredientes: 0.6 }],
    ['yield 0 counts as 1', { rinde: '0', recipe: [lineaReceta('harina', '1000')] }, { rinde: 1, ingredientes: 1.2 }],
    ['a missing ingredient adds 0', { recipe: [lineaReceta('gone', '5'), lineaReceta('huevo', '2')] }, { tanda: 0.28 }],
    ['lines with empty quantities: recipe but no cost', { recipe: [lineaReceta('huevo', '')], cost: '3' }, { tieneReceta: true, ingredientes: 0 }],
    ['no recipe: the hand cost', { cost: '1.25', manoObra: '0.5' }, { ingredientes: 1.25, costoUnidad: 1.75 }],
    ['an unnamed supply still counts', { extras: [lineaInsumo('', '0.4'), lineaInsumo('Caja', 'x')] }, { insumos: 0.4 }],
    ['price per portion', { price: '24', porciones: '12' }, { porPorcion: 2, margen: 24 }],
    ['portions below 1 count as 1', { price: '5', porciones: '-2' }, { porciones: 1, porPorcion: 5 }],
    ['no price, no price per portion', { price: '' }, { precio: 0, porPorcion: null }],
    ['a negative margin', { price: '1', cost: '1.5' }, { margen: -0.5 }],
    // A typed minus gets past the fields' minimum: labour, supplies and the hand cost are at least 0.
    ['a negative labour counts 0', { manoObra: '-8', cost: '1', price: '25' }, { manoObra: 0, costoUnidad: 1, margen: 24 }],
    ['a negative supply counts 0', { extras: [lineaInsumo('Caja', '-2'), lineaInsumo('Base', '0.5')] }, { insumos: 0.5 }],
    ['a negative hand cost counts 0', { cost: '-3', manoObra: '1' }, { ingredientes: 0, costoUnidad: 1 }],
  ];
  for (const [que, cambio, esperado] of casos) {
    const c = cifrasReceta({ ...base, ...cambio }, ING);
    for (const [k, v] of Object.entries(esperado)) {
      if (typeof v === 'number') assert.ok(Math.abs(c[k] - v) < 1e-12, `${que}: ${k} ${c[k]} ≠ ${v}`);
      else assert.equal(c[k], v, `${que}: ${k}`);
    }
  }
});

test('price suggestions and the traffic light', () => {
  const s = sugerencias(0.558);
  assert.deepEqual(s.map((x) => x.texto), ['×1,5 ($0,84)', '×2 ($1,12)', '×2,5 ($1,40)', '×3 ($1,67)']);
  assert.deepEqual(s.map((x) => x.precio), ['0,84', '1,12', '1,4', '1,67']);
  assert.equal(sugerencias(2)[1].precio, '4');

  const umbrales = { amarillo: 50, verde: 65 };
  const casos = [
    [25, 14.299, '43% · pierdes o casi', '#E5484D'],
    [10, 5, '50% · ajustado', '#E8A93B'],
    [10, 3.5, '65% · margen sano', '#2ED8A3'],
    [10, 12, '-20% · pierdes o casi', '#E5484D'],
    [10, 4.25, '58% · ajustado', '#E8A93B'], // 57.5 rounds up
    [2, 2.05, '-2% · pierdes o casi', '#E5484D'], // −2.5 rounds up to −2
  ];
  for (const [precio, costo, texto, color] of casos) {
    const chip = chipSemaforo(precio, costo, umbrales);
    assert.deepEqual([chip.texto, chip.color], [texto, color], `${precio} / ${costo}`);
  }
  assert.equal(chipSemaforo(0, 5, umbrales), null);
  assert.equal(chipSemaforo(10, 6, { amarillo: 30, verde: 35 }).texto, '40% · margen sano', 'stored thresholds');
});

test('Guardar needs a name and a price above 0', () => {
  const base = { ...formReceta(undefined), name: 'Tarta', price: '3' };
  const casos = [[{}, true], [{ name: '  ' }, false], [{ price: '' }, false], [{ price: '0' }, false], [{ price: '-1' }, false]];
  for (const [cambio, ok] of casos) assert.equal(puedeGuardarReceta({ ...base, ...cambio }), ok, JSON.stringify(cambio));
});

test('the saved record', () => {
  const f = {
    ...formReceta(undefined),
    name: '  Pie de limón ', cat: 'Postres', emoji: '🥧', price: '4.5', rinde: '2.5', stock: '-3', porciones: '8',
    manoObra: '', cost: '9',
    recipe: [lineaReceta('harina', '200'), lineaReceta('huevo', ''), lineaReceta('', '5'), lineaReceta('harina', '50.5'),
      lineaReceta('azucar', '0')],
    extras: [lineaInsumo(' Caja ', '0.5'), lineaInsumo('', '0.4'), lineaInsumo('Topper', '0')],
  };
  assert.deepEqual(registroReceta(f, undefined, 1700000000000), {
    id: 1700000000000, name: 'Pie de limón', cat: 'Postres', emoji: '🥧', price: 4.5, rinde: 2, stock: 0, porciones: 8,
    manoObra: 0, extras: [{ name: 'Caja', cost: 0.5 }], recipe: [{ i: 'harina', q: 250.5 }],
  });

  const sinLineas = registroReceta({ ...f, recipe: [lineaReceta('huevo', '')] }, undefined, 1);
  assert.deepEqual([sinLineas.recipe, 'cost' in sinLineas], [[], false], 'lines all dropped: no hand cost either');
  const aMano = registroReceta({ ...f, recipe: [], img: 'data:image/jpeg;base64,AA' }, undefined, 1);
  assert.deepEqual([aMano.cost, aMano.img], [9, 'data:image/jpeg;base64,AA']);

  const editado = registroReceta({ ...formReceta(PROD[0]), img: '', price: '30' }, { ...PROD[0], img: 'data:image/jpeg;base64,AA', cost: 3 }, 5);
  assert.equal(editado.id, 1);
  assert.equal(editado.price, 30);
  assert.ok(!('img' in editado) && !('cost' in editado), 'photo removed, no hand cost with a recipe');
  assert.deepEqual(editado.recipe, PROD[0].recipe);
  assert.equal(registroReceta(formReceta({ id: 3, name: 'x', price: 1, manoObra: 0 }), { id: 3 }, 9).manoObra, 0);

  const negativo = registroReceta({ ...f, recipe: [], manoObra: '-8', cost: '-3', extras: [lineaInsumo('Caja', '-2')] }, undefined, 1);
  assert.deepEqual([negativo.manoObra, negativo.cost, negativo.extras], [0, 0, []], 'costs below 0 are saved as 0');
});

test('a cost typed below 0 is said beside its field', () => {
  for (const [t, dice] of [['-8', true], ['-0.01', true], ['0', false], ['', false], ['3', false], ['abc', false]]) {
    assert.equal(avisoCosto(t), dice ? 'No puede ser negativo: cuenta como $0,00.' : null, t);
  }
});
