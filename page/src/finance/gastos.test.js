import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  mesKey, montoDe, formValido, resumenGastos, registrarFijos, nuevoGasto, nuevoFijo, agregarAlFrente,
  agregarAlFinal, quitarId,
} from './gastos.js';

const t = (...a) => new Date(...a).getTime();
const AHORA = t(2026, 2, 15, 10, 30); // 15 Mar 2026, local time
const FIJOS = [{ id: 1, desc: 'Alquiler', monto: 300 }, { id: 2, desc: 'Luz', monto: 45.5 }];

test('mesKey writes the month without a leading zero', () => {
  const casos = [
    [t(2026, 0, 1, 0, 0), '2026-1'],
    [t(2026, 2, 31, 23, 59, 59, 999), '2026-3'],
    [t(2026, 11, 5), '2026-12'],
    [new Date(2025, 8, 9), '2025-9'],
  ];
  for (const [ts, key] of casos) assert.equal(mesKey(ts), key);
});

test('amounts and form validity', () => {
  const montos = [['12.5', 12.5], ['', 0], ['abc', 0], [' 7 ', 7], ['0', 0], [undefined, 0]];
  for (const [campo, n] of montos) assert.equal(montoDe(campo), n, JSON.stringify(campo));
  const formas = [
    ['Bolsas', '12.5', true],
    ['Bolsas', '0', false],
    ['Bolsas', '0.004', false], // shows as $0,00
    ['Bolsas', '0.005', true],
    ['Bolsas', '', false],
    ['Bolsas', '-3', false],
    ['   ', '10', false],
    ['', '10', false],
  ];
  for (const [desc, monto, ok] of formas) assert.equal(formValido(desc, monto), ok, `${desc}|${monto}`);
  assert.equal(nuevoGasto({ desc: '  ', monto: '5', method: 'pm' }, AHORA), null);
  assert.equal(nuevoFijo({ desc: 'Renta', monto: '' }, AHORA), null);
});

test('a one-off expense and a template from their forms', () => {
  assert.deepEqual(nuevoGasto({ desc: '  Bolsas ', monto: '12.5', method: 'zelle' }, AHORA),
    { id: AHORA, ts: AHORA, desc: 'Bolsas', monto: 12.5, method: 'zelle' });
  assert.deepEqual(nuevoGasto({ desc: 'Hielo', monto: '2', method: 'efectivoBs' }, AHORA, { bcv: 92.47, firma: { cajero: 'dueno', turno: 5 } }),
    { id: AHORA, ts: AHORA, desc: 'Hielo', monto: 2, method: 'efectivoBs', bcv: 92.47, cajero: 'dueno', turno: 5 });
  assert.deepEqual(nuevoFijo({ desc: ' Alquiler ', monto: '300' }, AHORA), { id: AHORA, desc: 'Alquiler', monto: 300 });
  const antes = [{ id: 9 }];
  assert.deepEqual(agregarAlFrente({ id: 10 })(antes), [{ id: 10 }, { id: 9 }]);
  assert.deepEqual(agregarAlFinal({ id: 10 })(antes), [{ id: 9 }, { id: 10 }]);
  assert.deepEqual(agregarAlFrente({ id: 1 })('dañado'), [{ id: 1 }], 'a damaged list counts as empty');
  assert.deepEqual(quitarId(9)([{ id: 9 }, { id: 8 }]), [{ id: 8 }]);
  assert.equal(antes.length, 1, 'the old list is not changed');
});

test('registering templates: pending order, once a month, deleting brings it back', () => {
  let n = 0;
  const registrar = (fijos, now, prev) => registrarFijos(fijos, now, () => (n += 0.25))(prev);

  // Two pending templates A then B, registered together: B ends up first.
  const antes = [{ id: 5, ts: AHORA - 1000, desc: 'Harina', monto: 10, method: 'efectivo' }];
  const gastos = registrar(resumenGastos(antes, FIJOS, AHORA).pendientes, AHORA, antes);
  assert.deepEqual(gastos, [
    { id: AHORA + 0.5, ts: AHORA, desc: 'Luz', monto: 45.5, method: 'fijo', fijoId: 2, mesKey: '2026-3' },
    { id: AHORA + 0.25, ts: AHORA, desc: 'Alquiler', monto: 300, method: 'fijo', fijoId: 1, mesKey: '2026-3' },
    antes[0],
  ]);
  let r = resumenGastos(gastos, FIJOS, AHORA);
  assert.deepEqual([r.pendientes, r.totalPendiente, r.totalMes], [[], 0, 355.5]);

  // Registering A twice in the same month does nothing, even a day later.
  assert.equal(registrar([FIJOS[0]], AHORA + 86400000, gastos), gastos);

  // Deleting A's expense makes it pending again; registering it again adds one expense.
  const sinA = quitarId(AHORA + 0.25)(gastos);
  r = resumenGastos(sinA, FIJOS, AHORA);
  assert.deepEqual([r.pendientes.map((f) => f.id), r.totalPendiente], [[1], 300]);
  assert.deepEqual(registrar(r.pendientes, AHORA, sinA).map((g) => g.fijoId), [1, 2, undefined]);

  // Next month both are pending again: a 2026-3 registration marks March only.
  r = resumenGastos(gastos, FIJOS, t(2026, 3, 1, 0, 0));
  assert.deepEqual([r.key, r.pendientes.map((f) => f.id)], ['2026-4', [1, 2]]);
  // "2026-03" is not March's key.
  r = resumenGastos([{ ...gastos[0], mesKey: '2026-03' }], FIJOS, AHORA);
  assert.deepEqual(r.pendientes.map((f) => f.id), [1, 2]);
});

test('deleting a template keeps its registered expenses', () => {
  const gastos = registrarFijos([FIJOS[0]], AHORA, () => 0)([]);
  const r = resumenGastos(gastos, [FIJOS[1]], AHORA);
  assert.equal(r.delMes.length, 1);
  assert.equal(r.delMes[0].fijoId, 1);
  assert.equal(r.totalFijos, 45.5);
});

test('the month runs from 00:00:00.000 of the 1st with no upper bound', () => {
  const inicio = t(2026, 2, 1, 0, 0, 0, 0);
  const gastos = [
    { id: 1, ts: inicio + 86400000 * 40, monto: 1 }, // after the month: still counted
    { id: 2, ts: inicio, monto: 10 },
    { id: 3, ts: inicio - 1, monto: 100 },
    { id: 4, monto: 1000 }, // no time: long ago
    { id: 5, ts: inicio + 5, monto: 'x' },
    null,
  ];
  const r = resumenGastos(gastos, FIJOS, AHORA);
  assert.deepEqual(r.delMes.map((g) => g.id), [1, 2, 5]);
  assert.equal(r.totalMes, 11);
  assert.equal(r.totalFijos, 345.5);
});

test('stored values of the wrong shape count as empty', () => {
  for (const v of [null, 'x', 42, {}, [null, 3, 'a']]) {
    const r = resumenGastos(v, v, AHORA);
    assert.deepEqual([r.delMes, r.pendientes, r.totalMes, r.totalFijos], [[], [], 0, 0], JSON.stringify(v));
  }
  const r = resumenGastos([], [{ id: 1, desc: 'x', monto: 'abc' }], AHORA);
  assert.equal(r.totalFijos, 0);
});
