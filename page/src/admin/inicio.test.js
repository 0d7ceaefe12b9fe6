import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cifrasHoy, encargosActivos, alertas, pagadoDe, restaDe } from './inicio.js';
import { mensajeRecordatorio, enlaceRecordatorio, telefonoWhatsApp, puedeRecordar } from './recordatorio.js';
import { fechaTxt } from '../kit/dates.js';

const HOY = new Date(2026, 11, 14, 10, 0);
const MEDIANOCHE = new Date(2026, 11, 14).getTime();
const fecha = (dias) => {
  const d = new Date(2026, 11, 14 + dias);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
};

test("today's takings and profit", () => {
  const ventas = [
    { ts: MEDIANOCHE, total: 12, cost: 5 },
    { ts: MEDIANOCHE + 3600e3, total: 10, cost: 4, origen: 'Encargo' },
    { ts: MEDIANOCHE + 7200e3, total: 30, cost: 9, devuelta: true },
    { ts: MEDIANOCHE - 60e3, total: 99, cost: 1 },
    { ts: MEDIANOCHE + 1, total: '2', cost: undefined },
  ];
  assert.deepEqual(cifrasHoy(ventas, MEDIANOCHE), { ventas: 24, costo: 9, ganancia: 15 });
  for (const roto of [null, 'x', {}, [null, 3]]) assert.deepEqual(cifrasHoy(roto, MEDIANOCHE), { ventas: 0, costo: 0, ganancia: 0 });
});

test('active orders by delivery date, and the urgent ones', () => {
  const e = (id, dias, extra = {}) => ({ id, fechaEntrega: fecha(dias), estado: 'pendiente', ...extra });
  const encargos = [
    e('dos', 2),
    e('hoy-a', 0),
    e('vencido', -2, { estado: 'preparando' }),
    e('mañana', 1),
    e('entregado', -5, { estado: 'entregado' }),
    e('hoy-b', 0),
    e('semana', 7),
    e('sin-fecha', NaN, { fechaEntrega: undefined }),
    null,
  ];
  const { activos, urgentes } = encargosActivos(encargos, HOY);
  assert.deepEqual(activos.map((x) => x.id), ['sin-fecha', 'vencido', 'hoy-a', 'hoy-b', 'mañana', 'dos', 'semana']);
  assert.equal(urgentes, 4, 'overdue, two today and tomorrow; two days away is not urgent');
  assert.deepEqual(encargosActivos('roto', HOY), { activos: [], urgentes: 0 });
});

test('paid and still due', () => {
  for (const [precio, pagos, pagado, resta] of [
    [50, [{ monto: 20 }, { monto: 10 }], 30, 20],
    [50, [{ monto: 50 }], 50, 0],
    [50, [{ monto: 60 }], 60, 0],
    [50, null, 0, 50],
    ['x', [{ monto: 'x' }, null], 0, 0],
  ]) {
    assert.equal(pagadoDe({ precio, pagos }), pagado);
    assert.equal(restaDe({ precio, pagos }), resta);
  }
});

test('alerts: low ingredients at their thresholds, sold-out goods without a recipe', () => {
  const ing = (name, unit, stock) => ({ name, unit, stock });
  const ings = [
    ing('Harina', 'g', 150), ing('Azúcar', 'g', 151), ing('Huevos', 'und', 5), ing('Moldes', 'und', 6),
    ing('Leche', 'ml', 0), ing('Cacao', 'g', 'x'), ing('Vainilla', 'ml', 20), ing('Sal', 'g', 3),
  ];
  const prod = (name, stock, recipe) => ({ name, stock, recipe });
  const productos = [
    prod('Torta', 0, [{ i: 'ing1', q: 100 }]),
    prod('Galleta', 0, []), prod('Brownie', 2), prod('Alfajor', 0), prod('Quesillo', '0', null), prod('Dona', 0), prod('Pie', 0),
  ];
  assert.deepEqual(alertas(ings, productos), {
    bajos: 'Harina, Huevos, Leche, Cacao +2',
    agotados: 'Galleta, Alfajor, Quesillo',
    bajoCosto: '',
  });
  assert.deepEqual(alertas(ings.slice(0, 4), []), { bajos: 'Harina, Huevos', agotados: '', bajoCosto: '' });
  assert.deepEqual(alertas([ing('Azúcar', 'g', 151)], [prod('Torta', 0, [{ i: 1, q: 1 }])]), { bajos: '', agotados: '', bajoCosto: '' });
});

test('alerts: products priced below what they cost to make, at the cent', () => {
  const ings = [{ id: 'h', name: 'Harina', unit: 'g', stock: 5000, cost: 0.01 }];
  const prod = (name, price, extra) => ({ name, price, stock: 10, ...extra });
  const productos = [
    prod('Torta', 3, { recipe: [{ i: 'h', q: 400 }] }), // costs 4
    prod('Pan', 4, { recipe: [{ i: 'h', q: 400 }] }), // costs exactly its price
    prod('Bolsa', 1, { cost: 0.5, manoObra: 0.6 }), // 1.10 with its labour
    prod('Dona', 1, { cost: 1.004 }), // a fraction of a cent is no loss
    prod('Muestra', 0, { cost: 2 }), // not for sale
    prod('Cupcake', 1, { cost: 0.2, extras: [{ name: 'Caja', cost: 0.9 }] }),
    prod('Brownie', 2, { cost: 3 }),
  ];
  assert.equal(alertas(ings, productos).bajoCosto, 'Torta, Bolsa, Cupcake +1');
});

test('the reminder goes to the phone in international form', () => {
  const casos = [
    // phone, country code, number WhatsApp is given
    ['0414-5551234', '58', '584145551234'], // the form's own example: the single 0 gives way to the code
    ['0412-555 12 34', '58', '584125551234'],
    [' +58 (412) 555-1234 ', '58', '584125551234'], // typed with "+": kept
    ['+1 305 555 0100', '58', '13055550100'],
    ['584145551234', '58', '584145551234'], // already starts with the code
    ['00584145551234', '58', '584145551234'], // the international prefix 00
    ['4145551234', '58', '584145551234'], // without its 0
    ['0414-5551234', '+57', '574145551234'], // the code as typed in the profile, read by its digits
    ['0414-5551234', '', '584145551234'], // no code: the default
    ['0414-5551234', 'abc', '584145551234'],
    ['', '58', ''],
    ['sin teléfono', '58', ''],
    [undefined, undefined, ''],
  ];
  for (const [tel, codigo, esperado] of casos) assert.equal(telefonoWhatsApp(tel, codigo), esperado, `${tel} / ${codigo}`);
  const url = enlaceRecordatorio({ cliente: 'Ana', tel: '0414-5551234', fechaEntrega: '2026-12-15', precio: 1 }, 'Dulce', undefined);
  assert.ok(url.startsWith('https://wa.me/584145551234?text='), url);
});

test('the reminder message, piece by piece, and its address', () => {
  const base = { cliente: 'María Pérez', tel: '0412-555 12 34', desc: 'Torta de chocolate 2kg', fechaEntrega: '2026-12-15', precio: 45 };
  const f = fechaTxt('2026-12-15');
  const casos = [
    [{ ...base, horaEntrega: '15:30', pagos: [{ monto: 20 }] }, 'Dulce Vida',
      `Hola María 👋, le recordamos de *Dulce Vida* su encargo *Torta de chocolate 2kg* para el ${f} a las 3:30 pm. Saldo pendiente: *$25,00*. 🎂`],
    [{ ...base, horaEntrega: '', pagos: [{ monto: 45 }] }, '',
      `Hola María 👋, le recordamos de *nuestra repostería* su encargo *Torta de chocolate 2kg* para el ${f}. ¡Está todo pagado, gracias! 🎂`],
    [{ ...base, cliente: 'Ana', precio: 1234.5, pagos: [] }, 'Dulce',
      `Hola Ana 👋, le recordamos de *Dulce* su encargo *Torta de chocolate 2kg* para el ${f}. Saldo pendiente: *$1.234,50*. 🎂`],
  ];
  for (const [e, negocio, mensaje] of casos) assert.equal(mensajeRecordatorio(e, negocio), mensaje);

  const url = enlaceRecordatorio(casos[0][0], 'Dulce Vida', '58');
  assert.ok(url.startsWith('https://wa.me/584125551234?text='), url);
  assert.equal(new URL(url).searchParams.get('text'), casos[0][2]);

  assert.deepEqual([undefined, '', '  ', 'sin teléfono', '0412'].map((tel) => puedeRecordar({ tel })), [false, false, false, false, true]);
});
