import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  turnosDelDia, diferenciaTxt, diferencias, efectivoDeDevolucion, efectivoDeGasto, efectivoDeVenta, informeTurno, partesDePago,
} from './arqueo.js';
import { crearMovimiento, SALIDA, ENTRADA } from './movimientos.js';

const TASA = 92.47;

test('the cash each sale leaves in the drawer, per currency', () => {
  const casos = [
    ['one cash payment', { total: 12.35, method: 'efectivo', bcv: TASA }, { usd: 12.35, bs: 0 }],
    ['cash handed over, change in dollars', { total: 12.35, method: 'efectivo', bcv: TASA, recibido: 20, vuelto: 7.65 }, { usd: 12.35, bs: 0 }],
    // The change in the other currency: all of the $20 stays, bolívares go out.
    ['change in bolívares', { total: 12.35, method: 'efectivo', bcv: TASA, recibido: 20, vueltoBs: 707.4 }, { usd: 20, bs: -707.4 }],
    ['bolívar cash at the sale\'s rate, at the cent', { total: 5.5, method: 'efectivoBs', bcv: TASA }, { usd: 0, bs: 508.58 }],
    ['bolívares handed over, change in bolívares', { total: 5.5, method: 'efectivoBs', bcv: TASA, recibidoBs: 600, vueltoBs: 91.42 },
      { usd: 0, bs: 508.58 }],
    ['bolívares handed over, change in dollars', { total: 5.5, method: 'efectivoBs', bcv: 100, recibidoBs: 1000, vuelto: 4.5 },
      { usd: -4.5, bs: 1000 }],
    ['split: the cash part only', { total: 10, method: 'mixto', pagos: [{ m: 'pm', monto: 6 }, { m: 'efectivo', monto: 4 }], bcv: TASA },
      { usd: 4, bs: 0 }],
    ['split with a tender over the cash part', { total: 10, method: 'mixto', pagos: [{ m: 'efectivo', monto: 4 }, { m: 'pm', monto: 6 }],
      bcv: TASA, recibido: 5, vuelto: 1 }, { usd: 4, bs: 0 }],
    ['split in both cash currencies', { total: 10, method: 'mixto', pagos: [{ m: 'efectivo', monto: 4 }, { m: 'efectivoBs', monto: 6 }],
      bcv: 100 }, { usd: 4, bs: 600 }],
    ['no cash at all', { total: 9, method: 'zelle', bcv: TASA }, { usd: 0, bs: 0 }],
    ['a damaged record', 'x', { usd: 0, bs: 0 }],
  ];
  for (const [que, v, esperado] of casos) {
    const e = efectivoDeVenta(v);
    assert.deepEqual({ usd: Number(e.usd.toFixed(2)), bs: Number(e.bs.toFixed(2)) }, esperado, que);
  }
  assert.deepEqual(partesDePago({ total: 3, method: 'pm' }), [{ m: 'pm', monto: 3 }]);
});

test('returns give back their sale\'s cash; expenses paid in cash take theirs', () => {
  assert.deepEqual(efectivoDeDevolucion({ total: 5.5, method: 'efectivoBs', bcv: TASA }), { usd: 0, bs: 508.58 });
  assert.deepEqual(efectivoDeDevolucion({ total: 10, method: 'mixto', pagos: [{ m: 'efectivo', monto: 4 }, { m: 'pm', monto: 6 }] }),
    { usd: 4, bs: 0 });
  assert.deepEqual(efectivoDeDevolucion({ total: 10 }), { usd: 0, bs: 0 }, 'an older return, its method unknown');
  const gastos = [
    [{ monto: 3, method: 'efectivo' }, { usd: 3, bs: 0 }],
    [{ monto: 2, method: 'efectivoBs', bcv: 100 }, { usd: 0, bs: 200 }],
    [{ monto: 2, method: 'pm', bcv: 100 }, { usd: 0, bs: 0 }],
    [{ monto: 40, method: 'fijo' }, { usd: 0, bs: 0 }],
  ];
  for (const [g, e] of gastos) assert.deepEqual(efectivoDeGasto(g), e, g.method);
});

test('a shift\'s report counts each currency on its own, over every kind of movement', () => {
  const t = { id: 100, fondo: { usd: 20, bs: 500 } };
  const en = { turno: 100 };
  const ventas = [
    { ...en, total: 12.35, method: 'efectivo', bcv: TASA, recibido: 20, vuelto: 7.65 },
    { ...en, total: 10, method: 'mixto', pagos: [{ m: 'pm', monto: 6 }, { m: 'efectivo', monto: 4 }], bcv: TASA },
    { ...en, total: 5.5, method: 'efectivoBs', bcv: TASA },
    { ...en, total: 3, method: 'efectivo', bcv: TASA, devuelta: true }, // returned later: its cash came in
    { ...en, total: 8, method: 'zelle', bcv: TASA },
    { ...en, total: 15, method: 'efectivo', origen: 'Encargo', bcv: TASA },
    { turno: 99, total: 50, method: 'efectivo', bcv: TASA }, // another shift's
    { total: 50, method: 'efectivo', bcv: TASA }, // made with no shift
  ];
  const devoluciones = [{ ...en, total: 3, method: 'efectivo', bcv: TASA }, { turno: 99, total: 9, method: 'efectivo' }];
  const gastos = [{ ...en, monto: 2, method: 'efectivoBs', bcv: 100 }, { ...en, monto: 1, method: 'efectivo' }, { ...en, monto: 9, method: 'pm' }];
  const movimientos = [
    crearMovimiento({ tipo: SALIDA, monto: 5, moneda: 'usd', motivo: 'Retiro a caja fuerte', turno: { id: 100, cajero: 1 }, ahora: 1 }),
    crearMovimiento({ tipo: ENTRADA, monto: 250, moneda: 'bs', motivo: 'Cambio', turno: { id: 100, cajero: 1 }, ahora: 2 }),
    { id: 3, turno: 100, tipo: ENTRADA, monto: 1, moneda: 'eur' }, // no currency of the drawer
  ];
  const r = informeTurno(t, { ventas, devoluciones, gastos, movimientos });
  const redondo = (l) => Object.fromEntries(Object.entries(l).map(([k, v]) => [k, Number(v.toFixed(2))]));
  assert.deepEqual(redondo(r.monedas.usd), { fondo: 20, ventas: 19.35, abonos: 15, devoluciones: 3, gastos: 1, entradas: 0, salidas: 5, esperado: 45.35 });
  assert.deepEqual(redondo(r.monedas.bs), { fondo: 500, ventas: 508.58, abonos: 0, devoluciones: 0, gastos: 200, entradas: 250, salidas: 0,
    esperado: 1058.58 });
  assert.deepEqual(r.otros.map((o) => [o.name, o.monto, Number(o.bs.toFixed(2))]), [['Pago Móvil', 6, 554.82], ['Zelle', 8, 739.76]]);
  assert.deepEqual([r.nVentas, r.nAbonos, r.nDevoluciones], [5, 1, 1]);
  // Counted $1 short and Bs 10 over.
  const d = diferencias({ usd: 44.35, bs: 1068.58 }, r);
  assert.deepEqual(d, { usd: -1, bs: 10 });
  assert.deepEqual([diferenciaTxt('usd', d.usd), diferenciaTxt('bs', d.bs), diferenciaTxt('usd', 0.001)],
    ['Faltante $1,00', 'Sobrante Bs 10,00', 'Sin diferencia']);
  // An empty shift expects its float.
  assert.equal(informeTurno(t).monedas.bs.esperado, 500);
});

test('the day\'s closing sums the differences of the shifts closed that day', () => {
  const turnos = [
    { id: 3, estado: 'abierto' },
    { id: 2, estado: 'cerrado', cierreTs: 150, diferencia: { usd: -1, bs: 10 } },
    { id: 1, estado: 'cerrado', cierreTs: 120, diferencia: { usd: 0.5, bs: 0 } },
    { id: 0, estado: 'cerrado', cierreTs: 50, diferencia: { usd: 9, bs: 9 } }, // the day before
  ];
  assert.deepEqual(turnosDelDia(turnos, 100), { n: 2, usd: -0.5, bs: 10 });
  assert.equal(turnosDelDia(turnos, 100, 130).n, 1);
  assert.equal(turnosDelDia(turnos, 200), null);
  assert.equal(turnosDelDia('x', 0), null);
});
