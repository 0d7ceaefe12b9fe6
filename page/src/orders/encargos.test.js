import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  abono, agregarPago, montoTxt, anteponerEncargo, datosNota, estadoDe, leerEncargos, mitad, ordenActivos, ordenEntregados,
  pagadoDe, pasarAEntregado, pasarAPreparando, productoDe, quitarEncargo, recetaPorDescontar, restaDe, ventaDeAbono,
} from './encargos.js';

const AHORA = 1_741_660_000_000;
const encargo = (extra) => ({
  id: 100, ts: 100, cliente: 'Ana Pérez', tel: '', desc: 'Torta 1kg', productoId: null, fechaEntrega: '2025-03-13',
  horaEntrega: '', porciones: null, precio: 40, costoEst: 16, pagos: [], estado: 'pendiente', ...extra,
});
const pago = (monto, method = 'pm') => ({ ts: AHORA, monto, method, bcv: 90 });

/** Records the deposits one after the other, as the screen does: each on the order as it stands. */
function abonar(e, montos) {
  const ventas = [];
  let lista = [e];
  for (const m of montos) {
    const actual = lista[0];
    const r = abono(actual, m, 'pm', 90, AHORA, 0.5);
    if (r.venta) ventas.unshift(r.venta);
    if (r.pago) lista = agregarPago(actual, r.pago)(lista);
  }
  return { e: lista[0], ventas };
}

test('paid and due: the sum of the deposits, and the price less it, never below 0', () => {
  const casos = [
    [encargo(), 0, 40],
    [encargo({ pagos: [pago(10), pago(5.5)] }), 15.5, 24.5],
    [encargo({ pagos: [pago(50)] }), 50, 0],
    [encargo({ precio: 0.3, pagos: [pago(0.1), pago(0.2)] }), 0.1 + 0.2, 0],
    // a residue of the doubles below half a cent is no balance
    [encargo({ precio: 0.3, pagos: [pago(0.2), pago(0.09999999999999)] }), 0.2 + 0.09999999999999, 0],
    // stored values of the wrong shape count as nothing
    [encargo({ precio: 'x', pagos: 'abc' }), 0, 0],
    [encargo({ precio: '25', pagos: [null, pago('5'), { monto: {} }] }), 5, 20],
  ];
  for (const [e, pagado, resta] of casos) {
    assert.equal(pagadoDe(e), pagado, JSON.stringify(e.pagos));
    assert.equal(restaDe(e), resta, JSON.stringify(e));
  }
});

test('an order of $40 costing $16: deposits of $10 and $30 write sales of $10 cost $4 and $30 cost $12', () => {
  const { e, ventas } = abonar(encargo(), [10, 30]);
  assert.deepEqual(ventas.map((v) => [v.total, v.cost]), [[30, 12], [10, 4]]);
  assert.equal(ventas.reduce((s, v) => s + v.cost, 0), 16, 'the whole estimated cost');
  assert.deepEqual(e.pagos.map((p) => p.monto), [10, 30]);
  assert.equal(restaDe(e), 0);
});

test('the sale of a deposit', () => {
  const e = encargo({ id: 777, desc: 'Torta de fresas', cliente: 'Luis' });
  const v = ventaDeAbono(e, 10, 'zelle', 92.47, AHORA, 0.9999);
  assert.deepEqual(v, {
    id: AHORA + 998,
    ts: AHORA,
    items: [{ name: 'Encargo: Torta de fresas (Luis)', qty: 1, price: 10 }],
    total: 10,
    subtotal: 10,
    cost: 4,
    method: 'zelle',
    origen: 'Encargo',
    descuento: 0,
    iva: 0,
    empaque: 0,
    encargoId: 777,
    bcv: 92.47,
    numerar: 'abono',
  });
  assert.equal(ventaDeAbono(e, 10, 'pm', 1, AHORA, 0).id, AHORA);
  const firmada = ventaDeAbono(e, 10, 'pm', 1, AHORA, 0, { cajero: 3, turno: 9 });
  assert.deepEqual([firmada.cajero, firmada.turno, firmada.numerar], [3, 9, 'abono'], 'who took it, in which shift, numbered as a deposit');
  // the whole price carries exactly the estimated cost, whatever the doubles would say
  assert.equal(ventaDeAbono(encargo({ precio: 3, costoEst: 0.7 }), 3, 'pm', 1, AHORA, 0).cost, 0.7);
  for (const precio of [0, -5, 'x']) assert.equal(ventaDeAbono(encargo({ precio }), 10, 'pm', 1, AHORA, 0).cost, 0);
});

test('a deposit above the balance is cut to it with the message; nothing is recorded at 0 or less', () => {
  const casos = [
    // order, amount typed, amount taken, message
    [encargo(), 50, 40, 'El abono supera el saldo del encargo ($40,00). Se registrará solo el saldo restante.'],
    [encargo({ pagos: [pago(35)] }), 10, 5, 'El abono supera el saldo del encargo ($5,00). Se registrará solo el saldo restante.'],
    [encargo(), 40, 40, null],
    [encargo(), 12.5, 12.5, null],
    [encargo({ precio: 0.3, pagos: [pago(0.2)] }), 0.1, 0.3 - 0.2, null], // the same balance, written differently
    [encargo(), 0, 0, null],
    [encargo(), -3, 0, null],
    [encargo(), 'abc', 0, null],
    [encargo({ pagos: [pago(40)] }), 5, 0, 'El abono supera el saldo del encargo ($0,00). Se registrará solo el saldo restante.'],
  ];
  for (const [e, monto, tomado, aviso] of casos) {
    const r = abono(e, monto, 'efectivo', 90, AHORA, 0);
    assert.equal(r.monto, tomado, `${monto}`);
    assert.equal(r.aviso, aviso, `${monto}`);
    if (tomado > 0) {
      assert.deepEqual(r.pago, { ts: AHORA, monto: tomado, method: 'efectivo', bcv: 90 });
      assert.equal(r.venta.total, tomado);
    } else {
      assert.equal(r.pago, null);
      assert.equal(r.venta, null);
    }
  }
});

test('a first deposit typed larger than the price, cut to it, writes one sale of the price carrying the whole cost', () => {
  const { e, ventas } = abonar(encargo({ precio: 25, costoEst: 9.3 }), [60]);
  assert.deepEqual(ventas.map((v) => [v.total, v.cost]), [[25, 9.3]]);
  assert.equal(restaDe(e), 0);
});

test('"Mitad" rounds half the balance to two decimals', () => {
  const casos = [[25, 12.5], [40, 20], [0.25, 0.13], [33.33, 16.66], [0, 0], ['x', 0]];
  for (const [n, m] of casos) assert.equal(mitad(n), m, String(n));
});

test('amounts go into a field as plain decimals without the residue of sums', () => {
  const casos = [[25, '25'], [12.5, '12.5'], [40 - 10.1 - 9.9, '20'], [0.3 - 0.2, '0.1'], [1234.56, '1234.56'], ['x', '0']];
  for (const [n, t] of casos) assert.equal(montoTxt(n), t, String(n));
});

test('registering with a first deposit: both order changes and the sale land on the latest lists', () => {
  const viejo = encargo({ id: 1, fechaEntrega: '2025-03-20' });
  const nuevo = encargo({ id: 2 });
  const r = abono(nuevo, 15, 'pm', 90, AHORA, 0);
  // Applied in a row, as the shell applies queued updaters.
  let lista = [viejo];
  lista = anteponerEncargo(nuevo)(lista);
  lista = agregarPago(nuevo, r.pago)(lista);
  assert.equal(lista.length, 2);
  assert.equal(lista[1], viejo, 'other orders stay the same records');
  assert.deepEqual(lista[0].pagos, [r.pago]);
  assert.deepEqual(nuevo.pagos, [], 'the record is never edited in place');
});

test('state changes apply to the order as it stands in the latest list', () => {
  const e = encargo({ id: 5 });
  const otro = encargo({ id: 6 });
  const conPago = { ...e, pagos: [pago(10)] }; // the latest version holds a deposit made meanwhile
  const lista = [otro, conPago];

  const prep = pasarAPreparando(e, true)(lista);
  assert.deepEqual([prep[1].estado, prep[1].descontado, prep[1].pagos.length], ['preparando', true, 1]);
  assert.equal(prep[0], otro);
  assert.equal('descontado' in pasarAPreparando(e, false)(lista)[1], false);

  const ent = pasarAEntregado(e, AHORA)(lista);
  assert.deepEqual([ent[1].estado, ent[1].entregadoTs], ['entregado', AHORA]);

  assert.deepEqual(quitarEncargo(e)(lista), [otro]);
  assert.equal(pasarAEntregado(encargo({ id: 99 }), AHORA)(lista), lista, 'a gone order changes nothing');
  assert.deepEqual(anteponerEncargo(e)('dañado'), [e]);
});

test('card order: active by delivery date, newest first within a date; delivered by delivery time', () => {
  const lista = [
    encargo({ id: 6, fechaEntrega: '2025-03-14' }),
    encargo({ id: 5, fechaEntrega: '2025-03-13' }),
    encargo({ id: 4, fechaEntrega: '2025-03-13', estado: 'preparando' }),
    encargo({ id: 3, estado: 'entregado', entregadoTs: 50 }),
    encargo({ id: 2, estado: 'entregado' }),
    encargo({ id: 1, estado: 'entregado', entregadoTs: 90 }),
    encargo({ id: 0, fechaEntrega: '2025-02-01', estado: 'raro' }),
  ];
  assert.deepEqual(ordenActivos(lista).map((e) => e.id), [0, 5, 4, 6]);
  assert.deepEqual(ordenEntregados(lista).map((e) => e.id), [1, 3, 2]);
  assert.equal(estadoDe(lista[6]), 'pendiente');
  for (const v of [null, 'x', {}, [null, 3]]) {
    assert.deepEqual(leerEncargos(v), []);
    assert.deepEqual(ordenActivos(v), []);
  }
});

test('the linked product is found again while it exists', () => {
  const productos = [{ id: 1, name: 'A' }, { id: 7, name: 'B' }];
  assert.equal(productoDe(encargo({ productoId: 7 }), productos).name, 'B');
  assert.equal(productoDe(encargo({ productoId: 3 }), productos), null);
  assert.equal(productoDe(encargo({ productoId: null }), productos), null);
  assert.equal(productoDe(encargo({ productoId: 7 }), 'dañado'), null);
});

test('preparation asks about the recipe only for a linked product that still has one, once', () => {
  const productos = [{ id: 1, name: 'Torta', recipe: [{ i: 'harina', q: 400 }] }, { id: 2, name: 'Sin receta', recipe: [] }];
  const casos = [
    [{ productoId: 1 }, 'Torta'],
    [{ productoId: 1, descontado: true }, null],
    [{ productoId: 2 }, null], // its recipe is empty now
    [{ productoId: 3 }, null], // the product was deleted
    [{ productoId: null }, null],
  ];
  for (const [extra, nombre] of casos) {
    assert.equal(recetaPorDescontar(encargo(extra), productos)?.name ?? null, nombre, JSON.stringify(extra));
  }
});

test('the order note data', () => {
  const e = encargo({ id: 1741660012345, tel: '0414-1234567', pagos: [pago(10)], porciones: 12, horaEntrega: '15:30' });
  assert.deepEqual(datosNota(e), {
    cliente: 'Ana Pérez', tel: '0414-1234567', desc: 'Torta 1kg', fechaEntrega: '2025-03-13', horaEntrega: '15:30',
    porciones: 12, precio: 40, pagos: [pago(10)], resta: 30, nro: '12345',
  });
  assert.deepEqual(datosNota({ pagos: 3 }).pagos, []);
});
