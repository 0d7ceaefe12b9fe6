import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  inicioPeriodo, periodoTxt, balanceDe, datosBalance, preguntaDevolver,
} from './balance.js';
import { devolver, reponerStock, marcarDevuelta } from '../selling/devolucion.js';
import { datosImpresion } from '../selling/venta.js';

const t = (...a) => new Date(...a).getTime();
const AHORA = t(2026, 11, 5, 14, 0); // Saturday 5 Dec 2026, local time
const HOY = t(2026, 11, 5);
const AYER = t(2026, 11, 4, 18, 0);
const DIA1 = t(2026, 11, 1, 0, 0, 0, 0);

const PRODUCTOS = [
  { id: 1, name: 'Torta de chocolate', emoji: '🎂', stock: 4 },
  { id: 2, name: 'Brownie', emoji: '🟫', stock: '3' },
  { id: 3, name: 'Brownie', emoji: '', stock: 'x' },
];

const mixta = {
  id: AHORA - 10, ts: AHORA - 10, total: 53, cost: 20, method: 'mixto', origen: 'Tienda',
  pagos: [{ m: 'pm', monto: 30 }, { m: 'efectivo', monto: 23 }],
  items: [{ productId: 1, name: 'Torta vieja', qty: 2, price: 25 }, { productId: 2, name: 'Brownie', qty: 1, price: 3 }],
};
const zelle = { id: AHORA - 20, ts: HOY + 60000, total: 9, cost: 3, method: 'zelle', pagos: null, origen: 'Delivery',
  items: [{ productId: 3, name: 'Brownie', qty: 3, price: 3 }] };
const abono = { id: AHORA - 30, ts: HOY, total: 40, cost: 16, method: 'pdv', origen: 'Encargo',
  items: [{ name: 'Encargo: Torta (Ana)', qty: 1, price: 40 }] };
const devueltaHoy = { id: AHORA - 40, ts: HOY + 1, total: 99, cost: 50, method: 'pm', devuelta: true, devueltaTs: AHORA - 5,
  items: [{ productId: 1, qty: 4, price: 24.75 }] };
const deAyerDevueltaHoy = { id: AYER, ts: AYER, total: 15, cost: 5, method: 'binance', devuelta: true, devueltaTs: AHORA - 1,
  items: [{ productId: 1, qty: 1, price: 15 }] };
const deAyer = { id: AYER - 1, ts: AYER - 1, total: 7, method: 'zelle', items: [{ productId: 9, name: 'Quesillo', qty: 1, price: 7 }] };
const delDia1 = { id: DIA1, ts: DIA1, total: 5, cost: 1, method: 'otro', pagos: [], items: [{ productId: 2, qty: 1, price: 5 }] };
const deNoviembre = { id: DIA1 - 1, ts: DIA1 - 1, total: 500, cost: 100, method: 'pm', items: [{ productId: 1, qty: 20, price: 25 }] };
const VENTAS = [mixta, zelle, abono, devueltaHoy, deAyerDevueltaHoy, deAyer, delDia1, deNoviembre];
const GASTOS = [{ ts: AHORA - 100, monto: 12 }, { ts: DIA1, monto: 30 }, { ts: DIA1 - 1, monto: 1000 }, { ts: HOY, monto: 'x' }];

test('period starts and names', () => {
  assert.equal(inicioPeriodo('hoy', AHORA), HOY);
  assert.equal(inicioPeriodo('mes', AHORA), DIA1);
  assert.equal(periodoTxt('hoy', AHORA), 'Hoy · 05 de diciembre de 2026');
  assert.equal(periodoTxt('mes', AHORA), 'diciembre de 2026');
  assert.equal(periodoTxt('hoy', t(2026, 8, 30)), 'Hoy · 30 de septiembre de 2026');
});

test('the figures of today and of this month', () => {
  const casos = [
    ['hoy', { ventas: [mixta, zelle, abono, devueltaHoy], total: 102, costo: 39, gastos: 12, devol: 99, nDevol: 1,
      ganancia: 51, count: 3, unidades: 7 }],
    ['mes', { ventas: [mixta, zelle, abono, devueltaHoy, deAyerDevueltaHoy, deAyer, delDia1], total: 114, costo: 40,
      gastos: 42, devol: 114, nDevol: 2, ganancia: 32, count: 5, unidades: 9 }],
  ];
  for (const [periodo, esperado] of casos) {
    const b = balanceDe(VENTAS, GASTOS, PRODUCTOS, inicioPeriodo(periodo, AHORA));
    const { porMetodo, masVendidos, ...cifras } = b;
    assert.deepEqual(cifras, esperado, periodo);
  }
});

test('takings by method: split parts to their own methods, in the order first met', () => {
  const hoy = balanceDe(VENTAS, GASTOS, PRODUCTOS, HOY).porMetodo;
  assert.deepEqual(hoy, [
    { m: 'pm', name: 'Pago Móvil', monto: 30 },
    { m: 'efectivo', name: 'Efectivo $', monto: 23 },
    { m: 'zelle', name: 'Zelle', monto: 9 },
    { m: 'pdv', name: 'Punto de venta', monto: 40 },
  ]);
  const mes = balanceDe(VENTAS, GASTOS, PRODUCTOS, DIA1).porMetodo;
  assert.deepEqual(mes.map((x) => [x.name, x.monto]),
    [['Pago Móvil', 30], ['Efectivo $', 23], ['Zelle', 16], ['Punto de venta', 40], ['otro', 5]],
    'an empty pagos list counts the total under the raw method');
});

test('a bolívar method\'s takings in bolívares, each part at its own sale\'s rate', () => {
  const ventas = [
    { ts: HOY, total: 10, method: 'pm', bcv: 40 },
    { ts: HOY, total: 10, method: 'mixto', pagos: [{ m: 'pm', monto: 4 }, { m: 'efectivo', monto: 6 }], bcv: 50 },
    { ts: HOY, total: 5, method: 'pdv', bcv: 40 },
    { ts: HOY, total: 5, method: 'pdv' }, // kept no rate: the method's bolívares are not known
  ];
  assert.deepEqual(balanceDe(ventas, [], [], HOY).porMetodo, [
    { m: 'pm', name: 'Pago Móvil', monto: 14, bs: 600 },
    { m: 'efectivo', name: 'Efectivo $', monto: 6 },
    { m: 'pdv', name: 'Punto de venta', monto: 10 },
  ]);
});

test('best sellers group by product id, keep five, and name deleted products by the item', () => {
  const mes = balanceDe(VENTAS, GASTOS, PRODUCTOS, DIA1).masVendidos.map(({ name, emoji, qty, revenue }) => [name, emoji, qty, revenue]);
  assert.deepEqual(mes, [
    ['Brownie', '👕', 3, 9], // product 3 has no emoji
    ['Torta de chocolate', '🎂', 2, 50], // the product's current name, not the item's
    ['Brownie', '🟫', 2, 8], // same name, other id: its own row
    ['Encargo: Torta (Ana)', '👕', 1, 40],
    ['Quesillo', '👕', 1, 7], // product 9 no longer exists
  ]);
  const muchos = Array.from({ length: 7 }, (_, i) => ({ ts: HOY, total: 1, items: [{ productId: 100 + i, name: `P${i}`, qty: i }] }));
  assert.deepEqual(balanceDe(muchos, [], [], HOY).masVendidos.map((r) => r.name), ['P6', 'P5', 'P4', 'P3', 'P2']);
});

test('a period whose only sale was returned', () => {
  const b = balanceDe([devueltaHoy], GASTOS, PRODUCTOS, HOY);
  assert.deepEqual([b.total, b.devol, b.nDevol, b.ganancia, b.masVendidos, b.porMetodo, b.ventas],
    [0, 99, 1, -12, [], [], [devueltaHoy]]);
});

test('the printed balance of a period, also without sales', () => {
  const b = balanceDe(VENTAS, GASTOS, PRODUCTOS, HOY);
  assert.deepEqual(datosBalance(b, 'hoy', AHORA), {
    periodo: 'Hoy · 05 de diciembre de 2026', total: 102, costo: 39, gastos: 12, devol: 99, ganancia: 51, count: 3,
    porMetodo: [{ m: 'pm', name: 'Pago Móvil', monto: 30 }, { m: 'efectivo', name: 'Efectivo $', monto: 23 },
      { m: 'zelle', name: 'Zelle', monto: 9 }, { m: 'pdv', name: 'Punto de venta', monto: 40 }],
  });
  assert.deepEqual(datosBalance(balanceDe([], [], [], DIA1), 'mes', AHORA),
    { periodo: 'diciembre de 2026', total: 0, costo: 0, gastos: 0, devol: 0, ganancia: 0, count: 0, porMetodo: [] });
  // Sales 10.10 + 20.20 against expenses of 30.30 print a profit of $0,00, not -$0,00.
  const parejo = balanceDe([{ ts: HOY, total: 10.1 }, { ts: HOY, total: 20.2 }], [{ ts: HOY, monto: 30.3 }], [], HOY);
  assert.ok(Object.is(datosBalance(parejo, 'hoy', AHORA).ganancia, 0));
});

test('the question before a return', () => {
  assert.equal(preguntaDevolver({ id: 1764950400042, total: 1234.5 }),
    '¿Devolver la venta #00042 por $1.234,50? El stock vuelve al inventario.');
});

test('the return question names a sale by the number its receipt prints', () => {
  for (const id of [1764950400042, '1764950400042', 42, 17345678901.5, -7, 'x', null]) {
    const { nro } = datosImpresion({ id, total: 1 }, {});
    assert.equal(preguntaDevolver({ id, total: 1 }), `¿Devolver la venta #${nro} por $1,00? El stock vuelve al inventario.`, String(id));
  }
});

test('a return: stock back per product, the sale marked, a return record at the front', () => {
  const venta = {
    id: 77, ts: AYER, total: 60, cost: 20, method: 'pm',
    items: [{ productId: 1, qty: 2 }, { productId: 2, qty: 1 }, { productId: 1, qty: 1 }, { productId: 8, qty: 5 },
      { name: 'sin producto', qty: 3 }, { productId: 3 }],
  };
  const cambios = devolver(venta, AHORA);
  const productos = cambios.productos(PRODUCTOS);
  assert.deepEqual(productos.map((p) => p.stock), [7, 4, 0], 'stored "3" becomes the number 4; "x" counts 0');
  assert.equal(PRODUCTOS[0].stock, 4, 'the old records are not changed');

  const otra = { id: 78 };
  const ventas = cambios.ventas([otra, venta]);
  assert.equal(ventas[0], otra);
  assert.deepEqual(ventas[1], { ...venta, devuelta: true, devueltaTs: AHORA });
  assert.equal(venta.devuelta, undefined);
  assert.equal(cambios.ventas(ventas), ventas, 'a returned sale is not returned twice');
  // Found by id when the list was read again meanwhile.
  assert.equal(marcarDevuelta(venta, AHORA)([{ ...venta }])[0].devuelta, true);
  assert.deepEqual(marcarDevuelta(venta, AHORA)([otra]), [otra]);

  const previa = { id: 1, ts: 1 };
  assert.deepEqual(cambios.devoluciones([previa]), [
    { id: AHORA, ts: AHORA, ventaId: 77, total: 60, items: venta.items, method: 'pm', numerar: 'devolucion' },
    previa,
  ]);
  // Who returned it, in which shift, and how its sale was paid and at which rate.
  const firmada = devolver({ ...venta, pagos: [{ m: 'efectivo', monto: 60 }], bcv: 40 }, AHORA, { cajero: 3, turno: 9, autoriza: 'dueno' })
    .devoluciones([])[0];
  assert.deepEqual([firmada.pagos, firmada.bcv, firmada.cajero, firmada.turno, firmada.autoriza], [[{ m: 'efectivo', monto: 60 }], 40, 3, 9, 'dueno']);
  assert.deepEqual(cambios.devoluciones('dañada').length, 1);
});

test('returns that give no stock back', () => {
  const sinCambio = [
    ['a deposit of an order', abono],
    ['a deleted product', { id: 5, total: 3, items: [{ productId: 99, qty: 2 }] }],
    ['no items', { id: 6, total: 3, items: 'x' }],
  ];
  for (const [caso, venta] of sinCambio) {
    const nuevos = reponerStock(venta)(PRODUCTOS);
    assert.deepEqual(nuevos, PRODUCTOS, caso);
    assert.equal(devolver(venta, AHORA).devoluciones([])[0].ventaId, venta.id, caso);
  }
  assert.equal(reponerStock(mixta)('dañada'), 'dañada', 'a damaged product list stays as it is');
});

test('a sale of yesterday returned today counts in no figure of today, but its return is dated today', () => {
  const venta = { id: AYER, ts: AYER, total: 20, cost: 8, method: 'pm', items: [{ productId: 1, qty: 1, price: 20 }] };
  const ventas = devolver(venta, AHORA).ventas([venta]);
  const hoy = balanceDe(ventas, [], PRODUCTOS, HOY);
  assert.deepEqual([hoy.ventas, hoy.total, hoy.devol, hoy.count], [[], 0, 0, 0]);
  const mes = balanceDe(ventas, [], PRODUCTOS, DIA1);
  assert.deepEqual([mes.total, mes.devol, mes.nDevol], [0, 20, 1]);
  const [registro] = devolver(venta, AHORA).devoluciones([]);
  assert.ok(registro.ts >= HOY, "the closing reads the return by the return's time");
});

test('stored values of the wrong shape count as empty', () => {
  for (const v of [null, 'x', 7, {}, [null, 'a', 3]]) {
    const b = balanceDe(v, v, v, HOY);
    assert.deepEqual([b.ventas, b.total, b.gastos, b.porMetodo, b.masVendidos], [[], 0, 0, [], []], JSON.stringify(v));
  }
  const raro = { ts: String(AHORA), total: '10', cost: null, method: 5, pagos: 'x', items: [null, { qty: '2', price: 'x' }] };
  const b = balanceDe([raro], [], null, HOY);
  assert.deepEqual([b.total, b.costo, b.unidades, b.porMetodo[0].monto, b.masVendidos[0].revenue], [10, 0, 2, 10, 0]);
});

test('period bounds: yesterday at midnight, last month across a year end, chosen days', async (t2) => {
  const { limitesPeriodo, periodoTxt: txt, unidadPeriodo } = await import('./balance.js');
  const casos = [
    // [what, periodo, now, rango, desde, hasta, name, unit]
    ['Ayer right at midnight', 'ayer', t(2026, 11, 5), null, t(2026, 11, 4), t(2026, 11, 5), 'Ayer · 04 de diciembre de 2026', 'día'],
    ['Ayer on the 1st of January', 'ayer', t(2027, 0, 1, 0, 0, 1), null, t(2026, 11, 31), t(2027, 0, 1), 'Ayer · 31 de diciembre de 2026', 'día'],
    ['Mes pasado across a year end', 'mesPasado', t(2027, 0, 10), null, t(2026, 11, 1), t(2027, 0, 1), 'diciembre de 2026', 'mes'],
    ['a range in one day', 'fechas', AHORA, { de: '2026-12-03', a: '2026-12-03' }, t(2026, 11, 3), t(2026, 11, 4), '03 de diciembre de 2026', 'día'],
    ['a range over a year end', 'fechas', AHORA, { de: '2025-12-30', a: '2026-01-02' }, t(2025, 11, 30), t(2026, 0, 3),
      'Del 30 de diciembre de 2025 al 02 de enero de 2026', 'período'],
    ['Hoy has no end', 'hoy', AHORA, null, HOY, Infinity, 'Hoy · 05 de diciembre de 2026', 'día'],
    ['Este mes has no end', 'mes', AHORA, null, DIA1, Infinity, 'diciembre de 2026', 'mes'],
  ];
  for (const [what, periodo, now, rango, desde, hasta, name, unit] of casos) {
    const l = limitesPeriodo(periodo, now, rango);
    assert.deepEqual(l, { desde, hasta }, what);
    assert.equal(txt(periodo, now, l), name, what);
    assert.equal(unidadPeriodo(periodo, l), unit, what);
  }
  for (const rango of [{ de: '2026-12-05', a: '2026-12-04' }, { de: '2026-02-30', a: '2026-03-01' }, { de: '', a: '2026-12-01' }, null]) {
    assert.equal(limitesPeriodo('fechas', AHORA, rango), null, JSON.stringify(rango));
  }
  t2.diagnostic('backwards and impossible ranges are refused');
});

test('a closed period counts only its own sales and expenses', async () => {
  const { limitesPeriodo } = await import('./balance.js');
  const { desde, hasta } = limitesPeriodo('ayer', AHORA);
  const b = balanceDe(VENTAS, [...GASTOS, { ts: AYER, monto: 4 }], PRODUCTOS, desde, hasta);
  assert.deepEqual(b.ventas, [deAyerDevueltaHoy, deAyer]);
  assert.equal(b.total, 7);
  assert.equal(b.devol, 15);
  assert.equal(b.gastos, 4);
  assert.equal(b.ganancia, 3);
});

test('the part of a period before the window is read page by page from the host', async () => {
  const { tramoAntiguo, leerTramo } = await import('./balance.js');
  const { rangoDe } = await import('../store/localStore.js');
  const inicio = t(2025, 11, 1);
  assert.equal(tramoAntiguo({ desde: inicio, hasta: Infinity }, inicio), null);
  assert.deepEqual(tramoAntiguo({ desde: t(2025, 10, 1), hasta: Infinity }, inicio), { desde: t(2025, 10, 1), hasta: inicio });
  const viejas = Array.from({ length: 1203 }, (_, i) => ({ id: i, ts: t(2025, 10, 1) + i * 1000 }));
  const pedidas = [];
  const range = async (key, op) => { pedidas.push(key); return rangoDe(viejas, op); };
  const leidas = await leerTramo(range, 'dulce_ventas', { desde: t(2025, 10, 1), hasta: inicio });
  assert.equal(leidas.length, 1203);
  assert.equal(leidas[0].id, 1202);
  assert.equal(pedidas.length, 3);
  // A host that keeps answering the same mark stops at the page cap.
  const terco = async () => ({ items: [{ ts: 1 }], siguiente: '1' });
  assert.equal((await leerTramo(terco, 'k', { desde: 0, hasta: 2 }, 4)).length, 4);
});
