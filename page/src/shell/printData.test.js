import { test } from 'node:test';
import assert from 'node:assert/strict';
import { datosRecibo, datosEncargo, datosConNegocio, tasaDelRecibo } from './printData.js';

const EN_VIGOR = 40;

test("the receipt converts with the sale's own rate, else the rate in force", () => {
  const casos = [
    [{ bcv: 36.5 }, 36.5, 'own rate kept by the sale'],
    [{}, EN_VIGOR, 'sale without a rate'],
    [{ bcv: 0 }, EN_VIGOR, 'a stored 0 means none'],
    [{ bcv: null }, EN_VIGOR, 'null'],
    [{ bcv: '' }, EN_VIGOR, 'empty text'],
    [{ bcv: 'abc' }, EN_VIGOR, 'not a number'],
    [{ bcv: -5 }, EN_VIGOR, 'negative'],
    [{ bcv: '36.5' }, 36.5, 'numeric text'],
    [{ bcv: true }, EN_VIGOR, 'boolean'],
    [null, EN_VIGOR, 'no record at all'],
  ];
  for (const [venta, esperado, caso] of casos) {
    assert.equal(tasaDelRecibo(venta, EN_VIGOR), esperado, caso);
  }
});

test('each document carries the record, the business and its rate', () => {
  const perfil = { nombre: 'Dulce Ana', tel: '0414' };
  const venta = { id: 1, total: 12, bcv: 36.5, negocio: 'viejo' };

  const recibo = datosRecibo(venta, perfil, EN_VIGOR);
  assert.equal(recibo.id, 1);
  assert.equal(recibo.total, 12);
  assert.equal(recibo.bcv, 36.5);
  assert.equal(recibo.negocio, 'Dulce Ana', "the shell's business wins over a field of the record");
  assert.equal(recibo.perfil.tel, '0414');

  // An order always prints with the rate in force, even if it kept one.
  assert.equal(datosEncargo({ id: 2, bcv: 30 }, perfil, EN_VIGOR).bcv, EN_VIGOR);

  const cierre = datosConNegocio({ fecha: '2026-01-01' }, perfil);
  assert.equal(cierre.fecha, '2026-01-01');
  assert.equal(cierre.negocio, 'Dulce Ana');
  assert.equal('bcv' in cierre, false);
});

test('an unreadable profile prints with an empty business name', () => {
  for (const perfil of [undefined, null, 'x', {}, { nombre: 7 }]) {
    const d = datosConNegocio({ id: 3 }, perfil);
    assert.equal(d.negocio, '', JSON.stringify(perfil));
    assert.equal(typeof d.perfil, 'object');
  }
  assert.equal(datosRecibo(undefined, {}, EN_VIGOR).bcv, EN_VIGOR);
});
