import { test } from 'node:test';
import assert from 'node:assert/strict';
import { metodoPAY, nombreMetodo, PAY, PAY_KEYS } from './pay.js';

test('payment methods show their names; unknown keys show as they are', () => {
  assert.deepEqual(PAY_KEYS, ['pm', 'pdv', 'zelle', 'binance', 'efectivo', 'efectivoBs']);
  assert.deepEqual(PAY_KEYS.map((k) => PAY[k].name), ['Pago Móvil', 'Punto de venta', 'Zelle', 'Binance', 'Efectivo $', 'Efectivo Bs']);
  const casos = [['pdv', 'Punto de venta'], ['mixto', 'mixto'], ['toString', 'toString'], ['', '—'], [undefined, '—'], [{}, '—']];
  for (const [k, n] of casos) assert.equal(nombreMetodo(k, '—'), n, String(k));
});

test('only a key of the table has a method row', () => {
  assert.equal(metodoPAY('zelle'), PAY.zelle);
  for (const k of ['mixto', 'fijo', 'toString', '', null, 5]) assert.equal(metodoPAY(k), null, String(k));
});
