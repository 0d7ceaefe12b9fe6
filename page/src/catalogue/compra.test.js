import { test } from 'node:test';
import assert from 'node:assert/strict';
import { aplicarCompra, compraInicial, costoTxt, gastoDeCompra, leerCompra, resumenCompra, PAGO_UNIDAD } from './compra.js';
import { fmt } from '../kit/format.js';

const harina = { id: 'ing1', name: 'Harina de trigo', emoji: '🌾', unit: 'g', stock: '200', cost: 0.003 };
const huevos = { id: 'ing2', name: 'Huevos', unit: 'und', stock: 4, cost: 0.25 };

test('a purchase: the figures read from the form, total or per unit', () => {
  const casos = [
    // [form, cantidad, total, unitario, valida]
    [{ cantidad: '1000', pago: '3.5' }, 1000, 3.5, 0.0035, true],
    [{ cantidad: '30', pago: '0.3', modo: PAGO_UNIDAD }, 30, 9, 0.3, true],
    [{ cantidad: '3', pago: '2' }, 3, 2, 0.66667, true],
    [{ cantidad: '0', pago: '5' }, 0, 0, 0, false],
    [{ cantidad: '10', pago: '' }, 10, 0, 0, false],
    [{ cantidad: '-5', pago: '5' }, 0, 0, 0, false],
    [{ cantidad: '1000000', pago: '1' }, 1000000, 1, 0, false],
    [{ cantidad: 'x', pago: 'y' }, 0, 0, 0, false],
  ];
  for (const [f, cantidad, total, unitario, valida] of casos) {
    assert.deepEqual(leerCompra({ ...compraInicial(), ...f }), { cantidad, total, unitario, valida }, JSON.stringify(f));
  }
  assert.equal(compraInicial().gasto, true);
});

test('a purchase raises the stock, sets the new cost and enters the expense', () => {
  const c = leerCompra({ cantidad: '1000', pago: '3.5' });
  const ings = [huevos, harina];
  const despues = aplicarCompra(harina, c)(ings);
  assert.deepEqual(despues[1], { ...harina, stock: 1200, cost: 0.0035 });
  assert.equal(despues[0], huevos);
  assert.deepEqual(resumenCompra(harina, c), ['Stock: 200 → 1.200 g', 'El costo por g cambia de $0,003 a $0,0035.'.replace(/,/g, fmt(1.5).charAt(1))]);
  assert.deepEqual(gastoDeCompra(harina, c, 'efectivo', 77), { id: 77, ts: 77, desc: 'Compra: Harina de trigo', monto: 3.5, method: 'efectivo' });
  // The same cost says so; a gone ingredient or a damaged list changes nothing.
  const igual = leerCompra({ cantidad: '6', pago: '1.5' });
  assert.equal(resumenCompra(huevos, igual)[1], `El costo por und sigue en $${fmt(0.25)}.`);
  assert.equal(aplicarCompra({ id: 'x' }, c)(ings), ings);
  assert.equal(aplicarCompra(harina, c)(null), null);
  assert.equal(costoTxt(2), `$${fmt(2)}`);
});
