// Orders that change: an edit, a cancellation with its deposits returned, and a deposit
// returned in Balance reopening the balance due.
import { test } from 'node:test';
import { fmt } from '../kit/format.js';
import assert from 'node:assert/strict';
import {
  abono, agregarPago, anteponerEncargo, cancelarEncargo, editarEncargo, errorEdicion, marcarAbonoDevuelto, ordenActivos,
  ordenCancelados, pagadoDe, restaDe, datosNota,
} from './encargos.js';
import { acciones, cifras } from './tarjeta.js';
import { cambiosDeForm, formDeEncargo, leerForm } from './encargoForm.js';
import { ventasADevolver } from './cancelar.js';
import { balanceDe } from '../finance/balance.js';
import { devolver } from '../selling/devolucion.js';
import { resumenEncargos } from '../finance/reportes.js';
import { encargosActivos } from '../admin/inicio.js';

const T = new Date(2026, 11, 5, 10).getTime();
const base = {
  id: T, ts: T, cliente: 'Ana', tel: '0414-1234567', desc: 'Torta', productoId: null, fechaEntrega: '2026-12-08', horaEntrega: '',
  porciones: 12, precio: 40, costoEst: 16, pagos: [], estado: 'preparando', descontado: true,
};

/** The order with deposits of 10 and 15, and their two sales, as the screen records them. */
function conDosAbonos() {
  let encargos = anteponerEncargo(base)([]);
  let ventas = [];
  for (const [k, monto] of [[1, 10], [2, 15]]) {
    const r = abono(encargos[0], monto, 'pm', 50, T + k * 1000, 0.1 * k);
    ventas = [r.venta, ...ventas];
    encargos = agregarPago(encargos[0], r.pago)(encargos);
  }
  return { encargos, ventas };
}

test('an edit changes the fields as a new order reads them, keeps payments and state, and never goes below what was paid', () => {
  const { encargos } = conDosAbonos();
  const e = encargos[0];
  const f = { ...formDeEncargo(e), cliente: '  Ana María ', fecha: '2026-12-09', hora: '15:30', precio: '60', costo: '20', porciones: '' };
  assert.equal(leerForm(f).valido, true);
  const [editado] = editarEncargo(e, cambiosDeForm(f))(encargos);
  assert.deepEqual(
    [editado.cliente, editado.fechaEntrega, editado.horaEntrega, editado.precio, editado.costoEst, editado.porciones],
    ['Ana María', '2026-12-09', '15:30', 60, 20, null],
  );
  assert.equal(editado.estado, 'preparando');
  assert.equal(editado.descontado, true);
  assert.equal(editado.id, e.id);
  assert.equal(pagadoDe(editado), 25);
  assert.equal(restaDe(editado), 35);
  // The price may come down to what was paid, not below.
  assert.equal(errorEdicion(e, 25), null);
  assert.match(errorEdicion(e, 24.99), /por debajo de lo ya abonado \(\$25,00\)/);
  assert.deepEqual(formDeEncargo({ precio: 'x', porciones: -1, cliente: 5 }).precio, '');
});

test('cancelling with the deposits returned: sales returned, figures without them, the order owing nothing', () => {
  const { encargos, ventas } = conDosAbonos();
  const e = encargos[0];
  const aDevolver = ventasADevolver(ventas, e);
  assert.equal(aDevolver.length, 2);
  let vs = ventas;
  let devs = [];
  let es = encargos;
  aDevolver.forEach((v, k) => {
    const c = devolver(v, T + 10000 + k);
    vs = c.ventas(vs);
    devs = c.devoluciones(devs);
    es = marcarAbonoDevuelto(v, T + 10000 + k)(es);
  });
  es = cancelarEncargo(e, T + 10000)(es);
  const [cancelado] = es;
  assert.equal(cancelado.estado, 'cancelado');
  assert.equal(pagadoDe(cancelado), 0);
  assert.equal(restaDe(cancelado), 0);
  assert.deepEqual(cancelado.pagos.map((p) => p.devuelto), [true, true]);
  assert.equal(devs.length, 2);
  const b = balanceDe(vs, [], [], T);
  assert.deepEqual([b.total, b.costo, b.devol, b.nDevol], [0, 0, 25, 2]);
  // Out of the active orders everywhere, nothing left to collect, and its deposits not offered again.
  assert.equal(ordenActivos(es).length, 0);
  assert.equal(ordenCancelados(es).length, 1);
  assert.deepEqual(resumenEncargos(es), { activos: 0, pendiente: 0 });
  assert.equal(encargosActivos(es, new Date(T)).activos.length, 0);
  assert.deepEqual(ventasADevolver(vs, cancelado), []);
  assert.deepEqual(acciones(cancelado, true), { abonar: false, preparar: false, entregar: false, editar: false, cancelar: false, eliminar: true });
});

test('cancelling and keeping the deposits leaves every figure; the cancel button is the owner\'s', () => {
  const { encargos, ventas } = conDosAbonos();
  const [cancelado] = cancelarEncargo(encargos[0], T + 5)(encargos);
  assert.equal(pagadoDe(cancelado), 25);
  assert.equal(balanceDe(ventas, [], [], T).total, 25);
  assert.equal(acciones(encargos[0], false).cancelar, false);
  assert.equal(acciones(encargos[0], true).cancelar, true);
});

test('a deposit returned in Balance comes off the paid total and reopens the balance due', () => {
  const { encargos, ventas } = conDosAbonos();
  const segunda = ventas[0]; // the $15 deposit
  const es = marcarAbonoDevuelto(segunda, T + 9000)(encargos);
  const [e] = es;
  assert.equal(pagadoDe(e), 10);
  assert.equal(restaDe(e), 30);
  assert.deepEqual(e.pagos.map((p) => p.devuelto === true), [false, true]);
  assert.equal(cifras(e, 50).resta, `$${fmt(30)}`);
  assert.equal(acciones(e, false).abonar, true);
  assert.deepEqual(resumenEncargos(es), { activos: 1, pendiente: 30 });
  const nota = datosNota(e);
  assert.deepEqual([nota.pagos.map((p) => p.monto), nota.resta], [[10], 30]);
  // Returning it again, or a sale that is no deposit, changes nothing.
  assert.equal(marcarAbonoDevuelto(segunda, T + 9001)(es), es);
  assert.equal(marcarAbonoDevuelto({ origen: 'Tienda', ts: 1, total: 1 }, T)(es), es);
  assert.equal(marcarAbonoDevuelto({ origen: 'Encargo', encargoId: 999, ts: segunda.ts, total: 15 }, T)(es), es);
});
