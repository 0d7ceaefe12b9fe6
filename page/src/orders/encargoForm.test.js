// In a zone west of UTC with clock changes: at 22:00 local time UTC is already tomorrow.
process.env.TZ = 'America/New_York';

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { crearEncargo, fechaPropuesta, formInicial, leerForm, opcionReceta, productosConReceta, vincularReceta } from './encargoForm.js';
import { INGREDIENTES_INIT, PRODUCTOS_INIT } from '../catalogue/seed.js';

test('the proposed delivery date is three local calendar days after today', () => {
  const casos = [
    [new Date(2025, 2, 10, 22, 0), '2025-03-13'], // UTC is 11 March already
    [new Date(2025, 2, 10, 0, 0), '2025-03-13'],
    [new Date(2025, 2, 7, 23, 59), '2025-03-10'], // across the spring clock change
    [new Date(2025, 11, 30, 12), '2026-01-02'],
    [new Date(2024, 1, 27, 9), '2024-03-01'],
  ];
  for (const [ahora, fecha] of casos) assert.equal(fechaPropuesta(ahora), fecha, String(ahora));
  assert.equal(formInicial(new Date(2025, 2, 10, 22)).fecha, '2025-03-13');
});

test('the recipe choice lists products with a recipe, with emoji, name and price', () => {
  const productos = [...PRODUCTOS_INIT, { id: 9, name: 'Sin receta', price: 3, recipe: [] }, null, { id: 10, name: 'X', recipe: 'x' }];
  const con = productosConReceta(productos);
  assert.deepEqual(con.map((p) => p.id), [1, 2, 3, 4, 5, 6]);
  assert.equal(opcionReceta(con[0]), '🎂 Torta de chocolate (1kg) · $25,00');
  assert.equal(opcionReceta({ name: 'Y', price: 'x' }), '🧁 Y · $0,00');
  assert.deepEqual(productosConReceta('dañado'), []);
});

test('linking a recipe fills the empty fields and always replaces the cost', () => {
  const torta = PRODUCTOS_INIT[0];
  const vacio = formInicial();
  const lleno = vincularReceta(vacio, torta, INGREDIENTES_INIT);
  assert.deepEqual([lleno.productoId, lleno.desc, lleno.precio, lleno.porciones, lleno.costo],
    ['1', 'Torta de chocolate (1kg)', '25', '12', '14.3']);

  const escrito = { ...vacio, desc: 'Torta con fresas', precio: '30', porciones: '20', costo: '2' };
  const otro = vincularReceta(escrito, torta, INGREDIENTES_INIT);
  assert.deepEqual([otro.desc, otro.precio, otro.porciones, otro.costo], ['Torta con fresas', '30', '20', '14.3']);
  assert.equal(vincularReceta({ ...vacio, desc: '   ' }, torta, INGREDIENTES_INIT).desc, 'Torta de chocolate (1kg)');
  // a product without portions leaves the field as it was
  assert.equal(vincularReceta(vacio, { ...torta, porciones: 0 }, INGREDIENTES_INIT).porciones, '');

  // the first entry again only removes the link
  assert.deepEqual(vincularReceta(otro, null, INGREDIENTES_INIT), { ...otro, productoId: '' });
});

test('the dialog reads its amounts leniently and cuts the deposit to the price', () => {
  const f = (extra) => ({ ...formInicial(new Date(2025, 2, 10)), cliente: 'Ana', desc: 'Torta', ...extra });
  const casos = [
    // fields, then price, portions, deposit, per portion, profit, valid
    [{ precio: '30', porciones: '12', abono: '10', costo: '12' }, 30, 12, 10, 2.5, 18, true],
    [{ precio: '40', abono: '60' }, 40, 0, 40, null, null, true],
    [{ precio: '40', abono: '-5', costo: 'x' }, 40, 0, 0, null, null, true],
    [{ precio: '30', porciones: '2.7' }, 30, 2, 0, 15, null, true],
    [{ precio: '', abono: '5' }, 0, 0, 0, null, null, false],
    [{ precio: '-4', abono: '5' }, -4, 0, 0, null, null, false],
  ];
  for (const [extra, precio, porciones, abono, porPorcion, ganancia, valido] of casos) {
    const v = leerForm(f(extra));
    assert.deepEqual([v.precio, v.porciones, v.abono, v.porPorcion, v.ganancia, v.valido],
      [precio, porciones, abono, porPorcion, ganancia, valido], JSON.stringify(extra));
  }
  assert.equal(leerForm(f({ precio: '25' })).mitadPrecio, 12.5);
});

test('an order is valid with a customer, a description, a real date and a price above 0', () => {
  const bueno = { ...formInicial(), cliente: 'Ana', desc: 'Torta', precio: '20' };
  assert.equal(leerForm(bueno).valido, true);
  for (const malo of [{ cliente: '  ' }, { desc: '' }, { fecha: '' }, { fecha: '2025-02-30' }, { precio: '0' }]) {
    assert.equal(leerForm({ ...bueno, ...malo }).valido, false, JSON.stringify(malo));
  }
});

test('the order built from the dialog', () => {
  const f = {
    ...formInicial(new Date(2025, 2, 10, 22)), cliente: '  Ana Pérez ', tel: ' 0414-1234567 ', desc: ' Torta ',
    productoId: '1', hora: '15:30', porciones: '0', precio: '40', costo: 'abc', abono: '10',
  };
  assert.deepEqual(crearEncargo(f, PRODUCTOS_INIT, 1234), {
    id: 1234, ts: 1234, cliente: 'Ana Pérez', tel: '0414-1234567', desc: 'Torta', productoId: 1,
    fechaEntrega: '2025-03-13', horaEntrega: '15:30', porciones: null, precio: 40, costoEst: 0, pagos: [], estado: 'pendiente',
  });
  const sinReceta = crearEncargo({ ...f, productoId: '', hora: '', porciones: '8', costo: '16' }, PRODUCTOS_INIT, 1);
  assert.deepEqual([sinReceta.productoId, sinReceta.horaEntrega, sinReceta.porciones, sinReceta.costoEst], [null, '', 8, 16]);
  assert.equal(crearEncargo({ ...f, productoId: '99' }, PRODUCTOS_INIT, 1).productoId, null, 'a product gone meanwhile');
});
