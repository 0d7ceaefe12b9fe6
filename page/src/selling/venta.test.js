import { test } from 'node:test';
import assert from 'node:assert/strict';
import { anteponerVenta, bajarVitrina, crearVenta, datosImpresion, datosReimpresion, ivaPctDe, nItemsTxt, pagoTxt } from './venta.js';
import { calcTotales } from './totales.js';

const CART = [
  { productId: 5, name: 'Galletas', emoji: '🍪', price: 4, cost: 1.2, qty: 2, max: 5 },
  { productId: 4, name: 'Brownie', emoji: '🍫', price: 2, cost: 0.4, qty: 1, max: 10 },
];

test('the Venta of a single payment', () => {
  const t = calcTotales({ cart: CART, descValor: '1', taxCfg: { ivaOn: true, ivaPct: 16 }, empaqueCfg: { modo: 'cobrar', precio: 0.5 },
    conEmpaque: true });
  const v = crearVenta({ cart: CART, t, dividido: false, metodo1: 'zelle', metodo2: 'pm', origen: 'Delivery', bcv: 92.47, ahora: 1767225600042 });
  assert.deepEqual(Object.keys(v),
    ['id', 'ts', 'items', 'total', 'cost', 'method', 'pagos', 'origen', 'subtotal', 'descuento', 'iva', 'empaque', 'bcv', 'numerar']);
  assert.equal(v.numerar, 'venta', 'marked for the next number of the sales');
  assert.deepEqual(v.items, [
    { productId: 5, name: 'Galletas', qty: 2, price: 4, cost: 1.2 },
    { productId: 4, name: 'Brownie', qty: 1, price: 2, cost: 0.4 },
  ]);
  assert.equal(v.id, 1767225600042);
  assert.equal(v.ts, v.id);
  assert.equal(v.method, 'zelle');
  assert.equal(v.pagos, null);
  assert.equal(v.subtotal, 10);
  assert.equal(v.descuento, 1);
  assert.equal(v.iva, 9 * 0.16, 'stored as computed, not rounded');
  assert.equal(v.empaque, 0.5);
  assert.equal(v.total, 9 + 9 * 0.16 + 0.5);
  assert.ok(Math.abs(v.cost - 2.8) < 1e-12);
  assert.equal(v.bcv, 92.47);
});

test('a split Venta is "mixto" with both parts, which add up to the total', () => {
  const t = calcTotales({ cart: CART, monto1: '4' });
  const v = crearVenta({ cart: CART, t, dividido: true, metodo1: 'efectivo', metodo2: 'pm', origen: 'Tienda', bcv: 40, ahora: 1 });
  assert.equal(v.method, 'mixto');
  assert.deepEqual(v.pagos, [{ m: 'efectivo', monto: 4 }, { m: 'pm', monto: 6 }]);
  assert.equal(pagoTxt(v), 'Efectivo $ $4,00 + Pago Móvil Bs 240,00 ($6,00)');
  assert.equal(pagoTxt({ ...v, pagos: null, method: 'pdv' }), 'Punto de venta Bs 400,00 ($10,00)');
  assert.equal(pagoTxt({ ...v, pagos: null, method: 'zelle' }), 'Zelle');
  // The same method twice is allowed: two parts under one key.
  const dos = crearVenta({ cart: CART, t, dividido: true, metodo1: 'pm', metodo2: 'pm', origen: 'Tienda', bcv: 40, ahora: 1 });
  assert.deepEqual(dos.pagos.map((p) => p.m), ['pm', 'pm']);
});

test('the window stock goes down by what was sold, never below 0', () => {
  const productos = [
    { id: 4, name: 'Brownie', stock: 10 },
    { id: 5, name: 'Galletas', stock: '2' },
    { id: 6, name: 'Tres leches', stock: 0 },
  ];
  const nueva = bajarVitrina(CART)(productos);
  assert.deepEqual(nueva.map((p) => p.stock), [9, 0, 0]);
  assert.equal(nueva[2], productos[2], 'an unsold product is the same record');
  assert.equal(productos[0].stock, 10, 'the old list is untouched');
  // The products were deleted meanwhile: nothing changes, the list is the same.
  const otras = [{ id: 8, stock: 1 }];
  assert.equal(bajarVitrina(CART)(otras), otras);
});

test('the sale goes to the front of the latest list, which is otherwise untouched', () => {
  const viejas = Object.freeze([{ id: 2 }, { id: 1 }]);
  const v = { id: 3 };
  const nueva = anteponerVenta(v)(viejas);
  assert.deepEqual(nueva, [v, ...viejas]);
  assert.equal(nueva[1], viejas[0]);
  assert.deepEqual(anteponerVenta(v)('dañado'), [v], 'a damaged list counts as empty');
});

test('nItemsTxt counts units', () => {
  const casos = [
    [{ items: [{ qty: 1 }] }, '1 unidad'],
    [{ items: [{ qty: 2 }] }, '2 unidades'],
    [{ items: [{ qty: 2 }, { qty: '3' }] }, '5 unidades'],
    [{ items: [] }, '0 unidades'],
    [{ items: 'x' }, '0 unidades'],
    [null, '0 unidades'],
  ];
  for (const [v, txt] of casos) assert.equal(nItemsTxt(v), txt, JSON.stringify(v));
});

test('what a sale prints: its own fields and rate, the IVA rate in force and its number', () => {
  const v = { id: 1767225600042, ts: 5, items: [], subtotal: 10, descuento: 0, pagos: null, iva: 0, empaque: 0, total: 10,
    method: 'pm', origen: 'Tienda', bcv: 36.5, cost: 3 };
  assert.deepEqual(datosImpresion(v, { ivaPct: 12, ivaOn: false }), {
    origen: 'Tienda', ts: 5, items: [], subtotal: 10, descuento: 0, pagos: null, iva: 0, empaque: 0, total: 10, method: 'pm',
    ivaPct: 12, nro: '00042', etiqueta: 'Venta #00042', bcv: 36.5,
  });
  const numerada = datosImpresion({ ...v, nro: 124, serie: 'venta' }, null);
  assert.deepEqual([numerada.nro, numerada.etiqueta], ['000124', 'Venta #000124']);
  const abono = datosImpresion({ ...v, origen: 'Encargo', nro: 31, serie: 'abono' }, null);
  assert.equal(abono.etiqueta, 'Abono #000031');
});

test('a cash sale keeps what was handed over and its change as two more fields', () => {
  const t = calcTotales({ cart: CART });
  const v = crearVenta({ cart: CART, t, dividido: false, metodo1: 'efectivo', metodo2: 'pm', origen: 'Tienda', bcv: 40, ahora: 1,
    efectivo: { recibido: 20, vuelto: 10 }, firma: { cajero: 3, turno: 77 } });
  assert.deepEqual([v.recibido, v.vuelto, v.cajero, v.turno], [20, 10, 3, 77]);
  assert.deepEqual(Object.keys(v).slice(-5), ['cajero', 'turno', 'recibido', 'vuelto', 'numerar']);
  const p = datosImpresion(v, null);
  assert.deepEqual([p.recibido, p.vuelto, 'devuelta' in p], [20, 10, false]);
});

test('a reprint is the sale as it was: its own rate, its IVA rate, its cash and its return mark', () => {
  // Charged at 12 % and a rate of 36.5; today IVA is 16 % and off.
  const v = { id: 1767225600042, ts: 5, items: [{ name: 'Brownie', qty: 4, price: 2.5 }], subtotal: 10, descuento: 2, pagos: null,
    iva: 0.96, empaque: 0, total: 8.96, method: 'efectivo', origen: 'Tienda', bcv: 36.5, recibido: 10, vuelto: 1.04,
    devuelta: true, devueltaTs: 9 };
  const hoy = { ivaOn: false, ivaPct: 16 };
  const d = datosReimpresion(v, hoy);
  assert.equal(Number(d.ivaPct.toFixed(6)), 12);
  assert.deepEqual([d.bcv, d.nro, d.recibido, d.vuelto, d.devuelta, d.total], [36.5, '00042', 10, 1.04, true, 8.96]);
  assert.equal('devueltaTs' in d, false);
  // Without IVA charged, the rate in force is what the line would say (it is not printed).
  assert.equal(ivaPctDe({ ...v, iva: 0 }, hoy), 16);
  assert.equal(ivaPctDe({ subtotal: 5, descuento: 5, iva: 1 }, hoy), 16, 'no goods left after the discount');
  for (const raro of [null, 'x', 7]) assert.equal(datosReimpresion(raro, hoy).nro, '', String(raro));
});
