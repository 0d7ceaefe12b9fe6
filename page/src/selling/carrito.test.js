import { test } from 'node:test';
import assert from 'node:assert/strict';
import { agregar, cambiarQty, disponibles, enTope, fijarQty, leerCantidad, quitarLinea, SOLO_ENTERAS } from './carrito.js';
import { chipsCategorias, filtrarProductos, TODAS } from './vitrina.js';
import { INGREDIENTES_INIT, PRODUCTOS_INIT } from '../catalogue/seed.js';

const CUPCAKE = PRODUCTOS_INIT[2]; // stock 8, price 2.5, unit cost 0.558
const TORTA = PRODUCTOS_INIT[0]; // stock 0
const tres = { id: 70, name: 'Alfajor', price: '1.5', stock: 3, cost: 0.4, manoObra: 0.1 };

const tocar = (cart, p, veces) => {
  for (let k = 0; k < veces; k++) cart = agregar(cart, p, INGREDIENTES_INIT);
  return cart;
};

test('a tap makes a line from the product as it is now, then adds units to it', () => {
  const cart = tocar([], CUPCAKE, 2);
  assert.equal(cart.length, 1);
  const [l] = cart;
  assert.deepEqual({ ...l, cost: Math.round(l.cost * 1000) / 1000 },
    { productId: 3, name: 'Cupcake decorado', emoji: '🧁', price: 2.5, cost: 0.558, qty: 2, max: 8 });
  const otra = tocar(cart, tres, 1);
  assert.deepEqual(otra.map((x) => x.productId), [3, 70], 'a new product goes to the end');
  assert.equal(otra[1].price, 1.5, 'a price stored as text is read');
  assert.ok(Math.abs(otra[1].cost - 0.5) < 1e-12, 'no recipe: hand cost + labour');
  assert.equal(otra[0], cart[0], 'the other line is the same record');
});

test('taps stop at the window stock and leave the cart as it was', () => {
  assert.deepEqual(tocar([], TORTA, 1), [], 'stock 0 refuses');
  const lleno = tocar([], tres, 3);
  assert.equal(lleno[0].qty, 3);
  assert.equal(agregar(lleno, tres, INGREDIENTES_INIT), lleno, 'the fourth tap is refused');
  assert.equal(disponibles(lleno, tres), 0);
  assert.equal(disponibles([], tres), 3);
  assert.equal(disponibles([], { id: 1, stock: 'x' }), 0);
});

test('"+" and "−" stay within 1 and the line\'s max; only "×" removes', () => {
  let cart = tocar([], { ...tres, stock: 2 }, 1);
  const casos = [
    [+1, 2],
    [+1, 2], // max 2
    [-1, 1],
    [-1, 1], // never below 1
  ];
  for (const [delta, qty] of casos) {
    cart = cambiarQty(cart, 70, delta);
    assert.equal(cart[0].qty, qty, `after ${delta}`);
  }
  assert.equal(enTope(cart[0]), false);
  assert.equal(enTope(cambiarQty(cart, 70, +1)[0]), true);
  assert.equal(cambiarQty(cart, 999, +1), cart, 'an unknown line changes nothing');
  assert.deepEqual(quitarLinea(cart, 70), []);
});

test("the line keeps its price, cost and max when the product changes later", () => {
  const cart = tocar([], tres, 1);
  const cambiado = { ...tres, price: 9, stock: 10, cost: 5 };
  const despues = cambiarQty(agregar(cart, cambiado, []), 70, +1);
  assert.deepEqual([despues[0].price, despues[0].max, despues[0].qty], [1.5, 3, 3]);
});

test('chips and filters of the shop window', () => {
  assert.deepEqual(chipsCategorias(PRODUCTOS_INIT), [TODAS, 'Tortas', 'Cupcakes', 'Galletas', 'Postres', 'Dulces']);
  assert.deepEqual(chipsCategorias([{ cat: 'Bebidas' }, { cat: 'Panes' }, {}]), [TODAS, 'Tortas', 'Bebidas']);
  const nombres = (chip, q) => filtrarProductos(PRODUCTOS_INIT, chip, q).map((p) => p.id);
  const casos = [
    [TODAS, '', [1, 2, 3, 4, 5, 6]],
    ['Postres', '', [2, 6]],
    [TODAS, '  BROW ', [4]],
    [TODAS, 'torta', [1]],
    ['Postres', 'tres', [6]],
    ['Dulces', 'quesillo', []],
    [TODAS, 'porcion', []], // accents are not folded: "porción"
  ];
  for (const [chip, q, ids] of casos) assert.deepEqual(nombres(chip, q), ids, `${chip} "${q}"`);
});

test('a typed quantity: whole units up to the line\'s max; anything else leaves the line as it was', () => {
  const casos = [
    ['24', 20, { qty: 20, aviso: 'Solo hay 20 en vitrina' }],
    ['20', 20, { qty: 20, aviso: '' }],
    [' 7 ', 20, { qty: 7, aviso: '' }],
    ['007', 20, { qty: 7, aviso: '' }],
    ['99999999999999999999', 3, { qty: 3, aviso: 'Solo hay 3 en vitrina' }],
    ['2', 1, { qty: 1, aviso: 'Solo hay 1 en vitrina' }],
    ['0', 20, { qty: null, aviso: '' }],
    ['', 20, { qty: null, aviso: '' }],
    ['   ', 20, { qty: null, aviso: '' }],
    ['doce', 20, { qty: null, aviso: '' }],
    ['-3', 20, { qty: null, aviso: '' }],
    ['1e2', 20, { qty: null, aviso: '' }],
    ['2.5', 20, { qty: null, aviso: SOLO_ENTERAS }],
    ['2,5', 20, { qty: null, aviso: SOLO_ENTERAS }],
    ['3.', 20, { qty: null, aviso: SOLO_ENTERAS }],
    ['.5', 20, { qty: null, aviso: SOLO_ENTERAS }],
    ['4', 'x', { qty: null, aviso: '' }],
    [null, 20, { qty: null, aviso: '' }],
  ];
  for (const [texto, max, esperado] of casos) assert.deepEqual(leerCantidad(texto, max), esperado, `${texto} / ${max}`);
});

test('setting a line\'s quantity keeps it within 1 and max and leaves other lines alone', () => {
  const cart = tocar(tocar([], CUPCAKE, 1), tres, 1);
  const puesto = fijarQty(cart, CUPCAKE.id, 6);
  assert.deepEqual(puesto.map((l) => l.qty), [6, 1]);
  assert.equal(puesto[1], cart[1], 'the other line is the same record');
  assert.deepEqual(fijarQty(cart, CUPCAKE.id, 50).map((l) => l.qty), [8, 1], 'cut to max');
  for (const q of [0, -1, 2.5, NaN, '3']) assert.equal(fijarQty(cart, CUPCAKE.id, q), cart, String(q));
  assert.equal(fijarQty(cart, 'no está', 2), cart);
  assert.equal(fijarQty(cart, CUPCAKE.id, 1), cart, 'the same quantity changes nothing');
});
