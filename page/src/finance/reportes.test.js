import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  mesesDelRango, diasRecientes, cambio, mesesPositivos, resumenEncargos, informe, _km, csvTexto, csvNombre, ventasPorCajero,
} from './reportes.js';

const t = (...a) => new Date(...a).getTime();
const AHORA = t(2026, 2, 20, 15, 0); // 20 Mar 2026, local time
const MAR = t(2026, 2, 1);
const FEB = t(2026, 1, 10, 12, 0);
const vacio = { ventas: [], gastos: [], encargos: [], productos: [] };

test('the months of the range', () => {
  const casos = [
    [12, t(2026, 11, 31, 23, 0), ['Ene', 'Feb', 'Mar', 'Abr', 'May', 'Jun', 'Jul', 'Ago', 'Sep', 'Oct', 'Nov', 'Dic'], [2026]],
    [6, AHORA, ['Oct', 'Nov', 'Dic', 'Ene', 'Feb', 'Mar'], [2025, 2025, 2025, 2026, 2026, 2026]],
    [12, AHORA, ['Abr', 'May', 'Jun', 'Jul', 'Ago', 'Sep', 'Oct', 'Nov', 'Dic', 'Ene', 'Feb', 'Mar'], null],
  ];
  for (const [R, now, labels, anios] of casos) {
    const meses = mesesDelRango(R, now);
    assert.deepEqual(meses.map((m) => m.label), labels);
    if (anios) assert.deepEqual([...new Set(meses.map((m) => m.anio))], [...new Set(anios)]);
    for (let i = 1; i < meses.length; i++) assert.equal(meses[i].inicio, meses[i - 1].fin, 'months follow each other');
  }
  const [oct] = mesesDelRango(6, AHORA);
  assert.deepEqual([oct.inicio, oct.fin], [t(2025, 9, 1), t(2025, 10, 1)]);
});

test('change against the previous month', () => {
  const casos = [
    [-50, -100, { n: 50, txt: '+50%', sube: true }],
    [80, 100, { n: -20, txt: '-20%', sube: false }],
    [100, 100, { n: 0, txt: '+0%', sube: true }],
    [1, 3, { n: -67, txt: '-67%', sube: false }],
    [-150, -100, { n: -50, txt: '-50%', sube: false }],
    [5, 0, null],
  ];
  for (const [a, b, r] of casos) assert.deepEqual(cambio(a, b), r, `${a} vs ${b}`);
});

test('months in a row in the positive, counting back from the current one', () => {
  const casos = [[[5, -1, 3], 1], [[1, 2, 3], 3], [[3, 0], 0], [[4, 4, -2], 0], [[], 0]];
  for (const [netas, n] of casos) assert.equal(mesesPositivos(netas), n, JSON.stringify(netas));
});

// Sums of cent amounts in doubles: 10.10 + 20.20 − 30.30 is −3.55e-15, 30.30 − (10.10 + 20.20) is +3.55e-15.
const CERO_MENOS = 10.1 + 20.2 - 30.3;
const CERO_MAS = 30.3 - (10.1 + 20.2);

test('a month that breaks even to the cent is no change, and not in the positive', () => {
  assert.equal(cambio(50, CERO_MENOS), null);
  assert.equal(cambio(50, CERO_MAS), null);
  assert.deepEqual(cambio(CERO_MENOS, 50), { n: -100, txt: '-100%', sube: false });
  assert.deepEqual(cambio(10.1 + 20.2, 30.3), { n: 0, txt: '+0%', sube: true });
  assert.equal(mesesPositivos([5, CERO_MAS]), 0);
  assert.equal(mesesPositivos([CERO_MAS, 5]), 1);

  const venta = (ts, total) => ({ id: ts + total, ts, total, cost: 0, method: 'efectivo', items: [] });
  const gasto = (ts, monto) => ({ id: ts + monto, ts, monto });
  const previo = informe({ ...vacio, ventas: [venta(MAR + 1, 50), venta(FEB, 10.1), venta(FEB + 1, 20.2)],
    gastos: [gasto(FEB, 30.3)] }, 6, AHORA);
  assert.equal(previo.cambioNeta, null);
  assert.equal(previo.cambioFlujo, null);
  const actual = informe({ ...vacio, ventas: [venta(MAR + 1, 30.3)], gastos: [gasto(MAR, 10.1), gasto(MAR + 1, 20.2)] }, 6, AHORA);
  assert.equal(actual.mesesPos, 0);
  assert.equal(actual.margen, 0);
});

test('axis labels', () => {
  const casos = [[1440, '$1,4k'], [2000, '$2k'], [999.6, '$1k'], [1500, '$1,5k'], [250, '$250'], [0, '$0'],
    [0.28, '$0'], [0.56, '$1'], [-300, '-$300'], [-1500, '-$1500'], [12345, '$12,3k']];
  for (const [v, txt] of casos) assert.equal(_km(v), txt, String(v));
});

test('orders: active ones and what is left to collect, delivered ones included', () => {
  const encargos = [
    { estado: 'pendiente', precio: 50, pagos: [{ monto: 20 }] },
    { estado: 'entregado', precio: 40, pagos: [{ monto: 25 }, { monto: 15 }] }, // paid and delivered
    { estado: 'entregado', precio: 30, pagos: [{ monto: 10 }] }, // delivered with a balance
    { estado: 'preparando', precio: 10, pagos: [{ monto: 12 }] }, // overpaid counts 0
    null,
  ];
  assert.deepEqual(resumenEncargos(encargos), { activos: 2, pendiente: 50 });
  // Paid to the cent in two deposits: nothing left, not a residue of 3.55e-15.
  assert.deepEqual(resumenEncargos([{ estado: 'entregado', precio: 30.3, pagos: [{ monto: 10.1 }, { monto: 20.2 }] }]),
    { activos: 0, pendiente: 0 });
  assert.deepEqual(resumenEncargos('x'), { activos: 0, pendiente: 0 });
});

test('a report without data', () => {
  const r = informe(vacio, 6, AHORA);
  assert.equal(r.meses.length, 6);
  for (const m of r.meses) {
    assert.deepEqual([m.ventas, m.entro, m.costo, m.vitrina, m.encargosV, m.salio, m.neta, m.nV], [0, 0, 0, 0, 0, 0, 0, 0]);
  }
  assert.deepEqual(
    [r.flujo, r.cambioNeta, r.cambioFlujo, r.cambioVentas, r.ticket, r.margen, r.gVsV, r.mesesPos, r.reserva, r.metodos,
      r.productosTop, r.encargos, r.ventasPeriodo, r.costoPeriodo, r.ventasMes],
    [0, null, null, null, 0, 0, 0, 0, 0, [], [], { activos: 0, pendiente: 0 }, 0, 0, 0]);
  assert.deepEqual(r.dias.map((d) => d.valor), Array(14).fill(0));
  for (const v of [null, 'x', 3, {}]) {
    assert.equal(informe({ ventas: v, gastos: v, encargos: v, productos: v }, 12, AHORA).meses.length, 12);
  }
});

const PRODUCTOS = [{ id: 1, name: 'Brownie' }, { id: 2, name: 'Brownie' }, { id: 3, name: 'Torta' }];
const VENTAS = [
  { ts: AHORA, total: 60, cost: 20, method: 'mixto', origen: 'Tienda', pagos: [{ m: 'pm', monto: 45 }, { m: 'zelle', monto: 15 }],
    items: [{ productId: 1, name: 'Brownie', qty: 4, price: 3 }, { productId: 3, name: 'Torta vieja', qty: 2, price: 24 }] },
  { ts: MAR + 5, total: 40, cost: 10, method: 'pm', origen: 'Encargo', items: [{ name: 'Encargo: Torta (Ana)', qty: 1, price: 40 }] },
  { ts: MAR, total: 6, method: '', items: [{ productId: 2, name: 'Brownie', price: 6 }, { name: '', qty: 1, price: 1 }] },
  { ts: MAR + 10, total: 999, cost: 1, method: 'pm', devuelta: true, items: [{ productId: 1, qty: 9, price: 111 }] },
  { ts: FEB, total: 100, cost: 30, method: 'pm', origen: 'Delivery', items: [] },
  { ts: t(2025, 9, 1), total: 12.5, cost: 2.25, method: 'efectivo' },
  { ts: t(2025, 8, 30, 23, 59), total: 1000, method: 'pm' }, // before the range
];
const GASTOS = [
  { ts: AHORA - 1000, monto: 70 }, { ts: MAR, monto: 0.5 }, { ts: FEB, monto: 90 }, { ts: t(2025, 9, 1), monto: 3.25 },
  { ts: t(2025, 11, 15), monto: 20 }, { monto: 5 },
];

test('a product whose name is empty is listed by the sale item\'s name, then as "Producto"', () => {
  const productos = [{ id: 1, name: '' }, { id: 3 }, { id: 4, name: 'Quesillo' }];
  const ventas = [{ ts: AHORA, total: 10, items: [
    { productId: 1, name: 'Cupcake', qty: 2, price: 2 },
    { productId: 3, name: '', qty: 1, price: 1 },
    { productId: 4, name: 'Flan viejo', qty: 1, price: 5 },
  ] }];
  const r = informe({ ...vacio, ventas, productos }, 6, AHORA);
  assert.deepEqual(r.productosTop, [{ name: 'Quesillo', revenue: 5 }, { name: 'Cupcake', revenue: 4 }, { name: 'Producto', revenue: 1 }]);
});

test('the monthly rows, headline figures, methods and top products', () => {
  const r = informe({ ventas: VENTAS, gastos: GASTOS, encargos: [], productos: PRODUCTOS }, 6, AHORA);
  const filas = r.meses.map((m) => [m.label, m.ventas, m.vitrina, m.encargosV, m.costo, m.salio, m.neta, m.nV]);
  assert.deepEqual(filas, [
    ['Oct', 12.5, 12.5, 0, 2.25, 3.25, 7, 1],
    ['Nov', 0, 0, 0, 0, 0, 0, 0],
    ['Dic', 0, 0, 0, 0, 20, -20, 0],
    ['Ene', 0, 0, 0, 0, 0, 0, 0],
    ['Feb', 100, 100, 0, 30, 90, -20, 1],
    ['Mar', 106, 66, 40, 30, 70.5, 5.5, 3],
  ]);
  assert.equal(r.flujo, 35.5);
  assert.deepEqual(r.cambioNeta, { n: 128, txt: '+128%', sube: true });
  assert.deepEqual(r.cambioFlujo, { n: 255, txt: '+255%', sube: true });
  assert.deepEqual(r.cambioVentas, { n: 6, txt: '+6%', sube: true });
  assert.deepEqual([r.ticket, r.margen, r.gVsV, r.mesesPos, r.reserva], [106 / 3, 5, 67, 1, Math.round((183.75 / 6) * 3)]);
  assert.deepEqual([r.ventasPeriodo, r.costoPeriodo, r.ventasMes], [218.5, 62.25, 106]);
  assert.deepEqual(r.metodos, [
    { m: 'pm', name: 'Pago Móvil', color: '#E17055', monto: 85, share: 80 },
    { m: 'zelle', name: 'Zelle', color: '#6C5CE7', monto: 15, share: 14 },
    { m: '', name: 'Otro', color: 'var(--text3)', monto: 6, share: 6 },
  ]);
  // Grouped by name: both Brownie products share a row; a missing qty counts 1; no name is "Producto".
  assert.deepEqual(r.productosTop, [
    { name: 'Torta', revenue: 48 },
    { name: 'Encargo: Torta (Ana)', revenue: 40 },
    { name: 'Brownie', revenue: 18 },
    { name: 'Producto', revenue: 1 },
  ]);
});

test('sales 100, cost 40 and expenses 70 this month give a net of −10 and a margin of −10', () => {
  const r = informe({ ...vacio, ventas: [{ ts: AHORA, total: 100, cost: 40, method: 'pm' }], gastos: [{ ts: AHORA, monto: 70 }] },
    6, AHORA);
  assert.deepEqual([r.cur.neta, r.margen, r.gVsV, r.flujo, r.mesesPos], [-10, -10, 70, 30, 0]);
});

test('the last 14 days, from local midnight to local midnight', () => {
  const hoy = t(2026, 2, 20);
  const ventas = [
    { ts: hoy, total: 5 },
    { ts: AHORA, total: 1 },
    { ts: t(2026, 2, 7), total: 7 }, // 13 days ago: the first window
    { ts: t(2026, 2, 7) - 1, total: 100 }, // 14 days ago: outside
    { ts: t(2026, 2, 8, 23, 59), total: 2, devuelta: true },
  ];
  const r = informe({ ...vacio, ventas }, 6, AHORA);
  assert.deepEqual(r.dias.map((d) => d.valor), [7, ...Array(12).fill(0), 6]);
  assert.deepEqual(diasRecientes(AHORA).map((d) => `${d.dia}/${d.mes}`).slice(0, 3), ['7/3', '8/3', '9/3']);
  // Across the change to summer time (8 Mar 2026 in New York) every window is still one calendar
  // day, from one local midnight to the next.
  const dias = diasRecientes(AHORA);
  dias.forEach((d, i) => {
    assert.equal(new Date(d.inicio).getHours() + new Date(d.inicio).getMinutes(), 0, `day ${i} starts at midnight`);
    assert.equal(d.fin, dias[i + 1]?.inicio ?? t(2026, 2, 21), `day ${i} ends where the next begins`);
  });
  const enero = diasRecientes(t(2026, 0, 5, 9, 0));
  assert.deepEqual([enero[0].dia, enero[0].mes, enero[13].dia], [23, 12, 5]);
});

test('the CSV text of the monthly table', () => {
  const r = informe({ ventas: VENTAS, gastos: GASTOS, encargos: [], productos: PRODUCTOS }, 6, AHORA);
  assert.equal(csvTexto(r.meses), [
    'Mes,Ventas USD,Vitrina USD,Encargos USD,Costo USD,Gastos USD,Ganancia neta USD',
    'Oct,12.5,12.5,0,2.25,3.25,7',
    'Nov,0,0,0,0,0,0',
    'Dic,0,0,0,0,20,-20',
    'Ene,0,0,0,0,0,0',
    'Feb,100,100,0,30,90,-20',
    'Mar,106,66,40,30,70.5,5.5',
  ].join('\n'));
  assert.equal(csvTexto([{ label: 'Ene', ventas: 0.1 + 0.2, vitrina: 0.3, encargosV: -3.25, costo: 1e-7, salio: 0, neta: 0.1 }]).split('\n')[1],
    'Ene,0.30000000000000004,0.3,-3.25,1e-7,0,0.1', 'unrounded, shortest round-trip');
  assert.equal(csvNombre(6), 'ZUMI-reposteria-reportes-6meses.csv');
  assert.equal(csvNombre(12), 'ZUMI-reposteria-reportes-12meses.csv');
});

test('"Ventas por cajero": the counted sales of the months shown, per cashier, largest first', () => {
  const desde = new Date(2026, 6, 1).getTime();
  const hasta = new Date(2027, 0, 1).getTime();
  const en = new Date(2026, 11, 5).getTime();
  const ventas = [
    { ts: en, total: 10, cajero: 1 },
    { ts: en, total: 5, cajero: 'dueno' },
    { ts: en, total: 7, cajero: 1 },
    { ts: en, total: 30, cajero: 1, devuelta: true },
    { ts: en, total: 4 }, // before sales named their cashier
    { ts: new Date(2026, 5, 30).getTime(), total: 99, cajero: 'dueno' }, // before the months shown
    { ts: en, total: 1, cajero: '1' }, // a text is not cashier 1
  ];
  const nombre = (id) => ({ 1: 'Ana', dueno: 'Dueño' })[id] ?? '—';
  assert.deepEqual(ventasPorCajero(ventas, desde, hasta, nombre).map((f) => [f.nombre, f.n, f.total]),
    [['Ana', 2, 17], ['Dueño', 1, 5], ['Sin registrar', 1, 4], ['Ana', 1, 1]]);
  assert.deepEqual(ventasPorCajero('x', desde, hasta, nombre), []);
});
