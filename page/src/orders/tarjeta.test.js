process.env.TZ = 'America/New_York';

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { CHIP_ESTADO, acciones, chipEntrega, cifras, lineaCliente, lineasPagos } from './tarjeta.js';
import { diaMesCorto as diaMesCortoFinanzas } from '../finance/fechas.js';

const HOY = new Date(2025, 2, 10, 22, 0);
const encargo = (extra) => ({
  id: 1, cliente: 'Ana', tel: '', desc: 'Torta', fechaEntrega: '2025-03-13', horaEntrega: '', porciones: null,
  precio: 40, costoEst: 16, pagos: [], estado: 'pendiente', ...extra,
});

test('the customer line: phone, time and portions only when given', () => {
  const casos = [
    [{}, { antes: '👤 Ana · 📅 Entrega: ', fecha: 'jue, 13 mar', despues: '' }],
    [{ tel: ' 0414-1234567 ', horaEntrega: '15:00', porciones: 12 },
      { antes: '👤 Ana · 📱 0414-1234567 · 📅 Entrega: ', fecha: 'jue, 13 mar · 3:00 pm', despues: ' · 🍽️ 12 porciones' }],
    [{ cliente: 7, tel: {}, fechaEntrega: null, horaEntrega: {}, porciones: 'x' },
      { antes: '👤 7 · 📅 Entrega: ', fecha: '', despues: '' }],
  ];
  for (const [extra, linea] of casos) assert.deepEqual(lineaCliente(encargo(extra)), linea, JSON.stringify(extra));
});

test('the delivery chip follows the days left and goes once delivered', () => {
  assert.deepEqual(chipEntrega(encargo(), HOY), { t: 'En 3 días', c: '#F5A623' });
  assert.deepEqual(chipEntrega(encargo({ fechaEntrega: '2025-03-09', estado: 'preparando' }), HOY), { t: 'VENCIDO', c: '#E5484D' });
  assert.equal(chipEntrega(encargo({ estado: 'entregado' }), HOY), null);
});

test('amounts: the balance in dollars and bolívars while due, nothing once settled', () => {
  assert.deepEqual(cifras(encargo({ pagos: [{ monto: 10 }] }), 90), { precio: '$40,00', abonado: '$10,00', resta: '$30,00', restaBs: '(Bs 2.700,00)' });
  assert.deepEqual(cifras(encargo({ pagos: [{ monto: 40 }] }), 90), { precio: '$40,00', abonado: '$40,00', resta: '', restaBs: '' });
});

test('the actions each state offers', () => {
  const pagado = [{ monto: 40 }];
  const casos = [
    // state, payments, unlocked → abonar, preparar, entregar, eliminar
    ['pendiente', [], false, [true, true, false, false]],
    ['pendiente', pagado, true, [false, true, false, true]],
    ['preparando', [], false, [true, false, true, false]],
    ['entregado', [], 'yes', [true, false, false, false]], // a delivered order still takes deposits
    ['entregado', pagado, true, [false, false, false, true]],
  ];
  for (const [estado, pagos, unlocked, esperado] of casos) {
    const a = acciones(encargo({ estado, pagos }), unlocked);
    assert.deepEqual([a.abonar, a.preparar, a.entregar, a.eliminar], esperado, `${estado} ${pagos.length} ${unlocked}`);
  }
});

test('deposit dates write the month as Balance and the expenses do, by the program\'s table', () => {
  const MESES = ['ene', 'feb', 'mar', 'abr', 'may', 'jun', 'jul', 'ago', 'sep', 'oct', 'nov', 'dic'];
  MESES.forEach((mes, i) => {
    const ts = new Date(2026, i, 5, 12).getTime();
    const [linea] = lineasPagos(encargo({ pagos: [{ ts, monto: 1, method: 'pm' }] }));
    assert.ok(linea.endsWith(` · 05 ${mes}`), linea);
    assert.equal(diaMesCortoFinanzas(ts), `05 ${mes}`);
  });
});

test('one line per deposit in the order made', () => {
  const e = encargo({ pagos: [
    { ts: new Date(2025, 0, 5, 10).getTime(), monto: 10, method: 'pm', bcv: 92.5 },
    { ts: new Date(2025, 0, 6, 10).getTime(), monto: 10, method: 'pm' },
    { ts: new Date(2025, 8, 21, 23, 30).getTime(), monto: 1234.5, method: 'cripto' },
    { monto: 'x' },
  ] });
  assert.deepEqual(lineasPagos(e), ['💵 Bs 925,00 ($10,00) · Pago Móvil · 05 ene', '💵 $10,00 · Pago Móvil · 06 ene',
    '💵 $1.234,50 · cripto · 21 sep', '💵 $0,00 · — · ']);
});

test('the cook keeps her zero-width joiner: one woman cook, not a woman beside a pan', () => {
  assert.equal(CHIP_ESTADO.preparando.t, '\u{1F469}\u200D\u{1F373} Preparando');
});
