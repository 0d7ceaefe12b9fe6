import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ventaDelAbono } from './reciboAbono.js';
import { abono } from './encargos.js';

const E = { id: 500, cliente: 'Ana', desc: 'Torta 2kg', precio: 40, costoEst: 16, pagos: [] };

test('a deposit\'s receipt is the sale it wrote, found by its order and its moment', () => {
  const r = abono(E, 10, 'zelle', 36.5, 1000, 0.5);
  const otra = { ...r.venta, id: 2000, ts: 2000, encargoId: 999 };
  const ventas = [otra, { id: 1500, ts: 1000, origen: 'Tienda' }, null, { ...r.venta, devuelta: true }];
  const v = ventaDelAbono(ventas, E, r.pago);
  assert.equal(v, ventas[3], 'the stored sale, with its number and its return mark');
});

test('a deposit whose sale is not in memory prints the same sale from its payment entry, without a number', () => {
  const r = abono(E, 10, 'zelle', 36.5, 1000, 0.5);
  const { id, ...sinNumero } = r.venta;
  for (const ventas of [[], null, 'x', [{ ...r.venta, encargoId: 7 }]]) {
    assert.deepEqual(ventaDelAbono(ventas, E, r.pago), sinNumero, JSON.stringify(ventas));
  }
  assert.ok(id > 0);
  const raro = ventaDelAbono([], E, null);
  assert.deepEqual([raro.total, raro.ts, raro.origen], [0, undefined, 'Encargo']);
});
