import { test } from 'node:test';
import assert from 'node:assert/strict';
import { filtrarVentas } from './buscarVenta.js';

const venta = (id, total, ...nombres) => ({ id, total, items: nombres.map((name) => ({ name, qty: 1 })) });
const VENTAS = [
  venta(1765800012345, 12.5, 'Brownie', 'Café con leche'),
  venta(1765800054321, 2027.3, 'Torta de chocolate (1kg)'),
  venta(1765800099999, 4, 'Galleta de avena'),
  venta(1765800012399, 120, 'Azúcar glass'),
  { id: 'x', total: 'mucho', items: 'nada' },
  venta(1765800011111, 7.25, null, 7),
];
const ids = (consulta) => filtrarVentas(VENTAS, consulta).map((v) => String(v.id).slice(-5));

test('the sales the search finds: number, product or amount', () => {
  const casos = [
    ['#12345', ['12345']],
    ['# 123', ['12345', '12399']],
    ['54321', ['54321']],
    ['brownie', ['12345']],
    ['  CAFÉ ', ['12345']],
    ['cafe', ['12345']],
    ['azucar', ['12399']],
    ['de', ['54321', '99999']],
    ['$12,50', ['12345']],
    ['$12.5', ['12345']],
    ['12,5', ['12345']],
    ['$2.027', ['54321']],
    ['2027,30', ['54321']],
    ['$4', ['99999']],
    ['$120', ['12399']],
    ['7,25', ['11111']],
    ['#brownie', []],
    ['$brownie', []],
    ['pastel', []],
  ];
  for (const [consulta, esperadas] of casos) assert.deepEqual(ids(consulta), esperadas, consulta);
});

test('bare digits look in all three at once', () => {
  // "12" begins two receipt numbers, is within $12,50 and $120,00.
  assert.deepEqual(ids('12'), ['12345', '12399']);
  assert.deepEqual(ids('4'), ['99999']);
});

test('an empty search gives the list itself, so the long list is not drawn again', () => {
  for (const consulta of ['', '   ', undefined, null]) assert.equal(filtrarVentas(VENTAS, consulta), VENTAS);
});

test('stored values of the wrong shape are skipped, never thrown on', () => {
  assert.deepEqual(filtrarVentas([{}, { id: null, total: null, items: [null, 5, { name: {} }] }], 'algo'), []);
  assert.deepEqual(ids('mucho'), []);
});
