import { test } from 'node:test';
import assert from 'node:assert/strict';
import { desgloseVenta } from './desglose.js';
import { fmt, sumaAlCentavo } from '../kit/format.js';

const suma = (xs) => fmt(sumaAlCentavo(xs));

test('a sale broken down as shown: lines make the subtotal, the figures the total, the parts too', () => {
  const casos = [
    // A 10 % discount on 10,35 and 16 % IVA on the rest: 10,35 − 1,04 + 1,49 is 10,80, the total 10,81.
    { items: [{ qty: 1, price: 10.35 }], subtotal: 10.35, descuento: 1.035, iva: 1.4904, empaque: 0, total: 10.8054 },
    // Three lines of a third of a dollar: 0,33 each, 0,99 shown for a subtotal of 1,00.
    { items: [{ qty: 1, price: 1 / 3 }, { qty: 1, price: 1 / 3 }, { qty: 1, price: 1 / 3 }], subtotal: 1, descuento: 0, iva: 0.16,
      empaque: 0.5, total: 1.66, pagos: [{ m: 'pm', monto: 0.555 }, { m: 'zelle', monto: 1.105 }] },
    { items: [{ qty: 3, price: 2.675 }], subtotal: 8.025, descuento: 0, iva: 0, empaque: 0, total: 8.025 },
  ];
  for (const v of casos) {
    const d = desgloseVenta(v);
    assert.equal(suma(d.lineas), fmt(d.subtotal), 'lines');
    assert.equal(suma([d.subtotal, -d.descuento, d.iva, d.empaque]), fmt(d.total), 'figures');
    assert.equal(fmt(d.total), fmt(v.total), 'the total is what was charged');
    if (v.pagos) assert.equal(suma(d.partes), fmt(d.total), 'parts');
  }
  assert.deepEqual(desgloseVenta(casos[0]), { lineas: [10.35], subtotal: 10.35, descuento: 1.03, iva: 1.49, empaque: 0, total: 10.81, partes: [] });
});

test('a sale without items shows its stored subtotal; a damaged one shows zeros', () => {
  assert.equal(desgloseVenta({ subtotal: 40, total: 40 }).subtotal, 40);
  assert.equal(desgloseVenta({ items: [{ qty: 1, price: 5678.9 }], subtotal: 10, total: 9.78 }).subtotal, 10, 'items far from it');
  assert.deepEqual(desgloseVenta(null), { lineas: [], subtotal: 0, descuento: 0, iva: 0, empaque: 0, total: 0, partes: [] });
  assert.deepEqual(desgloseVenta({ items: 'x', pagos: 'y', total: 'z' }).partes, []);
});
