import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PRODUCTOS_INIT as PROD } from './seed.js';
import { seccionesMenu, precioMenu, pieMenu, cabeceraMenu, tituloMenu, incluidos } from './menu.js';

test('sections by first occurrence of each category, products in list order', () => {
  const s = seccionesMenu(PROD);
  assert.deepEqual(s.map((x) => [x.cat, x.productos.map((p) => p.id)]),
    [['Tortas', [1]], ['Postres', [2, 6]], ['Cupcakes', [3]], ['Dulces', [4]], ['Galletas', [5]]]);
  const otros = seccionesMenu([{ id: 1, cat: 'Panes' }, { id: 2 }, { id: 3, cat: 'Panes' }]);
  assert.deepEqual(otros.map((x) => [x.cat, x.productos.map((p) => p.id)]), [['Panes', [1, 3]], ['Tortas', [2]]]);
  assert.deepEqual(seccionesMenu(incluidos(PROD, new Set([2, 6]))).map((x) => x.cat), ['Tortas', 'Cupcakes', 'Dulces', 'Galletas'],
    'excluding a whole category removes its section');
});

test('price texts in each currency', () => {
  const torta = PROD[0];
  const casos = [
    ['usd', '$25,00'], ['bs', 'Bs 2.311,75'], ['ambos', '$25,00 · Bs 2.311,75'],
  ];
  for (const [moneda, texto] of casos) assert.equal(precioMenu(torta, moneda, 92.47), texto, moneda);
  assert.equal(precioMenu({ price: '2.5' }, 'ambos', '40'), '$2,50 · Bs 100,00');
  assert.equal(precioMenu({}, 'bs', 92.47), 'Bs 0,00');
});

test('footer, header and title', () => {
  assert.equal(pieMenu('usd', 92.47), 'Precios sujetos a cambio.');
  assert.equal(pieMenu('ambos', 92.47), 'Tasa del día: Bs 92,47/$ · Precios sujetos a cambio.');
  assert.equal(pieMenu('bs', 1234.5), 'Tasa del día: Bs 1.234,50/$ · Precios sujetos a cambio.');
  const casos = [
    [{ nombre: 'Dulce Zumi', rif: 'J-123', dir: 'Av. 1', tel: '0414' }, 'Dulce Zumi', 'RIF J-123 · Av. 1 · 0414'],
    [{ nombre: '', rif: '', dir: 'Av. 1', tel: '' }, 'Menú', 'Av. 1'],
    [{ nombre: 'X', tel: '0414' }, 'X', '0414'],
    [null, 'Menú', ''],
    [{ nombre: 5, rif: {} }, 'Menú', ''],
  ];
  for (const [perfil, nombre, detalles] of casos) {
    const c = cabeceraMenu(perfil);
    assert.deepEqual([c.nombre, c.detalles], [nombre, detalles], JSON.stringify(perfil));
  }
  assert.deepEqual(['Carta de verano', '', '   ', undefined].map(tituloMenu), ['Carta de verano', 'Carta', 'Carta', 'Carta']);
});
