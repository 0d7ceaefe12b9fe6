import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  fzMargenReal,
  fzPuntoEquilibrio,
  fzVentasParaGanancia,
  fzSemaforo,
  FZ_COLOR,
  FZ_TXT,
  FINANZAS_DEFAULT,
  leerFinanzas,
} from './formulas.js';

test('fzMargenReal: contribution margin, none without sales', () => {
  const casos = [
    [[100, 60], 40],
    [[100, 130], -30],
    [[100, 0], 100],
    [[100, ''], 100],
    [['200', '50'], 75],
    [[0, 10], null],
    [[-5, 10], null],
    [['', 10], null],
    [['abc', 10], null],
    [[undefined, undefined], null],
    [[Infinity, 1], null],
    [[0.004, 0], null], // sales that show as $0,00 are no sales
  ];
  for (const [args, r] of casos) assert.equal(fzMargenReal(...args), r, JSON.stringify(args));
});

test('fzPuntoEquilibrio: fixed costs over the margin, none unless the margin is above 0', () => {
  const casos = [
    [[1000, 40], 2500],
    [[1000, '40'], 2500], // a typed manual margin
    [[0, 40], 0], // no fixed costs: a real break-even of 0, not none
    [[undefined, 40], 0],
    [[1000, 0], null],
    [[1000, -5], null],
    [[1000, '0'], null],
    [[1000, ''], null],
    [[1000, 'abc'], null],
    [[1000, null], null],
  ];
  for (const [args, r] of casos) assert.equal(fzPuntoEquilibrio(...args), r, JSON.stringify(args));
});

test('fzVentasParaGanancia: fixed costs plus profit over the margin', () => {
  const casos = [
    [[1000, 500, 40], 3750],
    [[1000, 0, 40], 2500],
    [[0, 500, 50], 1000],
    [[1000, 500, 0], null],
    [[1000, 500, -10], null],
    [[1000, 500, null], null],
  ];
  for (const [args, r] of casos) assert.equal(fzVentasParaGanancia(...args), r, JSON.stringify(args));
});

test('fzSemaforo grades the gross margin against the thresholds', () => {
  const u = { amarillo: 50, verde: 65 };
  const casos = [
    [[10, 5, u], 'amarillo', 50], // exactly amarillo
    [[10, 3.5, u], 'verde', 65], // exactly verde
    [[9, 3.15, u], 'verde', 65], // 65 % must not come out as 64.999…
    [[10, 6, u], 'rojo', 40],
    [[10, 12, u], 'rojo', -20],
    [[10, 0, u], 'verde', 100],
    [['10', '5', u], 'amarillo', 50],
    [[10, 5], 'amarillo', 50], // default thresholds
    [[10, 5, {}], 'amarillo', 50],
    [[10, 3.5, { amarillo: 70, verde: 60 }], 'rojo', 65], // crossed thresholds: no yellow
    [[10, 2.5, { amarillo: 70, verde: 60 }], 'verde', 75],
    [[10, 5, { amarillo: 0, verde: 0 }], 'verde', 50],
  ];
  for (const [args, nivel, m] of casos) {
    assert.deepEqual(fzSemaforo(...args), { nivel, m }, JSON.stringify(args));
  }
});

test('fzSemaforo gives none when the price is not a number above 0', () => {
  for (const precio of [0, -1, '', 'abc', null, undefined, NaN, Infinity, 0.004]) {
    assert.equal(fzSemaforo(precio, 5), null, String(precio));
  }
});

test('every level has its colour and text', () => {
  assert.deepEqual(FZ_COLOR, { rojo: '#E5484D', amarillo: '#E8A93B', verde: '#2ED8A3' });
  assert.deepEqual(FZ_TXT, { rojo: 'pierdes o casi', amarillo: 'ajustado', verde: 'margen sano' });
});

test('leerFinanzas fills the defaults and keeps the typed manual margin', () => {
  const casos = [
    [undefined, { margenManual: null, semaforo: { amarillo: 50, verde: 65 } }],
    [null, { margenManual: null, semaforo: { amarillo: 50, verde: 65 } }],
    [[], { margenManual: null, semaforo: { amarillo: 50, verde: 65 } }],
    [{ margenManual: '35' }, { margenManual: '35', semaforo: { amarillo: 50, verde: 65 } }],
    [{ margenManual: '' }, { margenManual: '', semaforo: { amarillo: 50, verde: 65 } }],
    [{ margenManual: 35 }, { margenManual: '35', semaforo: { amarillo: 50, verde: 65 } }],
    [{ margenManual: {} }, { margenManual: null, semaforo: { amarillo: 50, verde: 65 } }],
    [{ semaforo: { amarillo: 40 } }, { margenManual: null, semaforo: { amarillo: 40, verde: 65 } }],
    [{ semaforo: { amarillo: 0, verde: 0 } }, { margenManual: null, semaforo: { amarillo: 0, verde: 0 } }],
    [{ semaforo: { amarillo: '45', verde: 'x' } }, { margenManual: null, semaforo: { amarillo: 45, verde: 65 } }],
    [{ semaforo: 'x' }, { margenManual: null, semaforo: { amarillo: 50, verde: 65 } }],
  ];
  for (const [v, r] of casos) assert.deepEqual(leerFinanzas(v), r, JSON.stringify(v));
  assert.deepEqual(leerFinanzas(undefined), FINANZAS_DEFAULT);
});
