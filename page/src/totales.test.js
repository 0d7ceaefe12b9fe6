// Every breakdown the page shows under a total adds up to that total, to the cent, over seeded
// random sales: the benchmarks' shop (IVA, percentage discounts, split payments, packaging,
// deposits, returns) and sales of awkward amounts made here (half cents, thirds, long splits).
// Each check compares texts as shown: what a person adds up on the screen or the paper.
process.env.TZ = 'America/Caracas';

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { shop } from '../../bench/lib/history.mjs';
import { seeded } from '../../tests/e2e/lib/faults.mjs';
import { fmt, sumaAlCentavo } from './kit/format.js';
import { inicioDia, inicioMes } from './kit/dates.js';
import { balanceDe } from './finance/balance.js';
import { informe } from './finance/reportes.js';
import { docCierre, docEncargo, docVenta } from './print/recibos.js';
import { datosZ } from './admin/cierre.js';

const HOY = Date.UTC(2026, 11, 15, 20, 30);
const DIA = 86400000;

/** Sales of awkward amounts: half cents, thirds, IVA on a percentage discount, splits of odd parts. */
function ventasRaras(n, seed, hasta) {
  const r = seeded(seed);
  const METODOS = ['efectivo', 'pm', 'pdv', 'zelle', 'binance'];
  return Array.from({ length: n }, (_, k) => {
    const items = Array.from({ length: 1 + Math.floor(r() * 4) }, () => ({
      productId: 1 + Math.floor(r() * 6), name: 'x', qty: 1 + Math.floor(r() * 5), price: [1.005, 2.675, 1 / 3, 0.125, 12.345, 9.99][Math.floor(r() * 6)],
      cost: r() * 3,
    }));
    const subtotal = items.reduce((s, it) => s + it.qty * it.price, 0);
    const descuento = r() < 0.4 ? (subtotal * Math.floor(r() * 30)) / 100 : 0;
    const iva = r() < 0.5 ? (subtotal - descuento) * 0.16 : 0;
    const empaque = r() < 0.3 ? 0.5 : 0;
    const total = subtotal - descuento + iva + empaque;
    const split = r() < 0.4;
    const m1 = total * r();
    return {
      id: hasta - k * 1000, ts: hasta - Math.floor(r() * 40) * DIA - k, items, subtotal, descuento, iva, empaque, total,
      cost: items.reduce((s, it) => s + it.qty * it.cost, 0), origen: r() < 0.2 ? 'Encargo' : 'Tienda',
      method: split ? 'mixto' : METODOS[k % 5], pagos: split ? [{ m: METODOS[k % 5], monto: m1 }, { m: 'pm', monto: total - m1 }] : null,
      devuelta: r() < 0.05,
    };
  });
}

const TIENDA = shop(120 * 50, { seed: 9, until: HOY });
const VENTAS = [...ventasRaras(3000, 4, HOY), ...TIENDA.dulce_ventas].sort((a, b) => b.ts - a.ts);
const GASTOS = [...TIENDA.dulce_gastos, { id: 1, ts: HOY - 5, monto: 10 / 3 }, { id: 2, ts: HOY - 6, monto: 0.005 }];

/** "a = b + c …" as shown: the texts of a total and of the sum of its shown parts. */
const suma = (partes) => fmt(sumaAlCentavo(partes));

test('Balance: the takings by method make "Ventas", and Ventas less cost and expenses make the profit', () => {
  const periodos = [
    [inicioDia(HOY), Infinity], [inicioMes(HOY), Infinity], [inicioDia(HOY) - DIA, inicioDia(HOY)],
    [inicioMes(HOY - 40 * DIA), inicioMes(HOY)], [HOY - 60 * DIA, HOY],
  ];
  for (const [desde, hasta] of periodos) {
    const b = balanceDe(VENTAS, GASTOS, TIENDA.dulce_productos, desde, hasta);
    assert.ok(b.count > 0, `${desde}: a period with sales`);
    assert.equal(suma(b.porMetodo.map((x) => x.monto)), fmt(b.total), `${desde}: by method`);
    assert.equal(suma([b.total, -b.costo, -b.gastos]), fmt(b.ganancia), `${desde}: profit`);
  }
});

test('Reportes: each month\'s shop and orders make its sales, sales less cost and expenses its profit, the methods this month\'s sales', () => {
  for (const R of [6, 12]) {
    const r = informe({ ventas: VENTAS, gastos: GASTOS, encargos: TIENDA.dulce_encargos, productos: TIENDA.dulce_productos }, R, HOY);
    for (const m of r.meses) {
      assert.equal(suma([m.vitrina, m.encargosV]), fmt(m.ventas), `${m.label}: vitrina + encargos`);
      assert.equal(suma([m.ventas, -m.costo, -m.salio]), fmt(m.neta), `${m.label}: profit`);
    }
    assert.equal(suma(r.metodos.map((x) => x.monto)), fmt(r.cur.ventas), 'methods of this month');
    assert.equal(suma([r.cur.entro, -r.cur.salio]), fmt(r.flujo), 'cash flow');
    assert.equal(suma(r.meses.map((m) => m.ventas)), fmt(r.ventasPeriodo), 'the range\'s sales');
  }
});

// An amount as printed ("$1.234,56", "-$2,00") back to a number.
const leer = (t) => Number(t.replace(/^(-?)\$/, '$1').replace(/\./g, '').replace(',', '.'));

test('every receipt: its lines make the subtotal, its figures the total, a split payment\'s parts too', () => {
  for (const v of VENTAS.slice(0, 4000)) {
    const d = docVenta({ ...v, ivaPct: 16, bcv: 92.47 }, v.ts);
    const total = leer(d.total.r);
    if (d.items.length) assert.equal(suma(d.items.map((f) => leer(f.r))), fmt(leer(d.cifras[0].r)), `${v.id}: lines`);
    assert.equal(suma(d.cifras.map((f) => leer(f.r))), fmt(total), `${v.id}: figures`);
    assert.equal(fmt(total), fmt(v.total), `${v.id}: the total charged`);
    // A bolívar method's part reads "Bs 925,00 ($10,00)": its dollars are in the brackets.
    const dolares = (r) => leer(/\((-?\$[^)]*)\)/.exec(r)?.[1] ?? r);
    if (d.pago.dividido) assert.equal(suma(d.pago.partes.map((f) => dolares(f.r))), fmt(total), `${v.id}: parts`);
  }
});

test('every order note: the price less the deposits is what is left', () => {
  const r = seeded(12);
  for (const e of [...TIENDA.dulce_encargos, ...Array.from({ length: 500 }, () => {
    const precio = 10 + r() * 100;
    const pagos = Array.from({ length: Math.floor(r() * 4) }, () => ({ ts: HOY, monto: (precio / 3) * r(), method: 'pm' }));
    return { precio, pagos, resta: Math.max(0, precio - pagos.reduce((a, p) => a + p.monto, 0)) };
  })]) {
    const d = docEncargo({ ...e, resta: e.resta ?? Math.max(0, e.precio - e.pagos.reduce((a, p) => a + p.monto, 0)) });
    assert.equal(suma(d.abonos.map((f) => -leer(f.r))), fmt(leer(d.abonado.r)), 'deposits');
    if (!d.pagado) assert.equal(suma([leer(d.precio.r), -leer(d.abonado.r)]), fmt(leer(d.resta.r)), 'what is left');
  }
});

test('every daily closing: subtotal less discounts plus IVA plus packaging make its sales, the methods too, and the profit', () => {
  for (let k = 0; k < 60; k++) {
    const dia = inicioDia(HOY) - k * DIA;
    const z = datosZ(VENTAS, GASTOS, TIENDA.dulce_devoluciones, dia, k === 0 ? Infinity : dia + DIA);
    const impreso = docCierre(z);
    const [total, ...lineas] = impreso.arriba.map((f) => leer(f.r));
    assert.equal(suma(lineas), fmt(total), `${z.fecha}: the lines of Total ventas`);
    assert.equal(suma(z.porMetodo.map((x) => x.monto)), fmt(z.tVentas), `${z.fecha}: by method`);
    assert.equal(suma([z.tVentas, -z.tCogs, -z.gFunc]), fmt(z.neta), `${z.fecha}: profit`);
  }
});
