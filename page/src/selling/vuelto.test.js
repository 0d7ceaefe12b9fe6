import { test } from 'node:test';
import assert from 'node:assert/strict';
import { calcVuelto, camposEfectivo, conEfectivo, metodoEntregado, montoEnEfectivo, recibidoEn, vueltoTxt } from './vuelto.js';

test('the cash part: the whole total paid in cash, the cash part of a split, nothing without cash', () => {
  const t = { total: 10, m1: 4, m2: 6 };
  const casos = [
    [{ dividido: false, metodo1: 'efectivo', metodo2: 'pm' }, 10, 'efectivo'],
    [{ dividido: false, metodo1: 'efectivoBs', metodo2: 'pm' }, 10, 'efectivoBs'],
    [{ dividido: false, metodo1: 'pm', metodo2: 'efectivo' }, 0, null],
    [{ dividido: true, metodo1: 'efectivo', metodo2: 'pm' }, 4, 'efectivo'],
    [{ dividido: true, metodo1: 'zelle', metodo2: 'efectivo' }, 6, 'efectivo'],
    [{ dividido: true, metodo1: 'efectivo', metodo2: 'efectivo' }, 10, 'efectivo'],
    // Cash in both currencies: the money handed over pays the first part; the other is exact.
    [{ dividido: true, metodo1: 'efectivoBs', metodo2: 'efectivo' }, 4, 'efectivoBs'],
    [{ dividido: true, metodo1: 'zelle', metodo2: 'pm' }, 0, null],
  ];
  for (const [cobro, monto, metodo] of casos) {
    assert.equal(montoEnEfectivo(t, cobro), monto, JSON.stringify(cobro));
    assert.equal(metodoEntregado(cobro), metodo, JSON.stringify(cobro));
    assert.equal(conEfectivo(cobro), metodo !== null, JSON.stringify(cobro));
  }
});

test('change due in cents of what the screen shows, in the currency handed over or the other one', () => {
  const casos = [
    // typed, due, rate, handed over in, change in, text
    ['20', 12.35, 92.47, 'usd', 'usd', 'Vuelto: $7,65 · Bs 707,40'],
    ['12.35', 12.35, 92.47, 'usd', 'usd', 'Vuelto: $0,00 · Bs 0,00'],
    ['10', 9.78, 40, 'usd', 'usd', 'Vuelto: $0,22 · Bs 8,80'],
    ['0.3', 0.1 + 0.2, 40, 'usd', 'usd', 'Vuelto: $0,00 · Bs 0,00'], // 0.30000000000000004 due is $0,30
    ['5', 1.345, 40, 'usd', 'usd', 'Vuelto: $3,66 · Bs 146,40'], // shown as $1,34: its double lies below the half
    ['10,5', 4, 36.5, 'usd', 'usd', 'Vuelto: $6,50 · Bs 237,25'],
    ['10', 12.35, 92.47, 'usd', 'usd', 'Falta: $2,35 · Bs 217,30'],
    ['5', 4, 'x', 'usd', 'usd', 'Vuelto: $1,00 · Bs 0,00'],
    ['20', 12.35, 92.47, 'usd', 'bs', 'Vuelto: Bs 707,40 ($7,65)'],
    // Bolívares handed over for $5,50 at 92,47: Bs 508,58 due.
    ['600', 5.5, 92.47, 'bs', 'bs', 'Vuelto: Bs 91,42 ($0,99)'],
    ['1000', 5.5, 100, 'bs', 'usd', 'Vuelto: $4,50 · Bs 450,00'],
    ['500', 5.5, 92.47, 'bs', 'bs', 'Falta: Bs 8,58 ($0,09)'],
  ];
  for (const [typed, debido, bcv, moneda, vueltoEn, texto] of casos) {
    assert.equal(vueltoTxt(calcVuelto(typed, debido, bcv, { moneda, vueltoEn })), texto, `${typed} / ${debido} ${moneda}→${vueltoEn}`);
  }
  assert.deepEqual(calcVuelto('20', 12.35, 92.47), { moneda: 'usd', recibido: 20, vueltoEn: 'usd', vuelto: 7.65, vueltoUsd: 7.65, vueltoBs: 707.4 });
  assert.equal(calcVuelto('600', 5.5, 0, { moneda: 'bs' }), null, 'bolívares without a rate');
});

test('nothing usable typed is no figure at all, and stores nothing', () => {
  for (const typed of ['', '0', '-5', 'veinte', null, undefined, '1e400']) {
    assert.equal(calcVuelto(typed, 10, 40), null, String(typed));
    assert.deepEqual(camposEfectivo(calcVuelto(typed, 10, 40)), {});
  }
  assert.equal(vueltoTxt(null), '');
});

test('a sale keeps what was handed over and its change, each in its currency, only when the cash covered what was due', () => {
  const casos = [
    [['20', 12.35, 92.47, {}], { recibido: 20, vuelto: 7.65 }],
    [['20', 12.35, 92.47, { vueltoEn: 'bs' }], { recibido: 20, vueltoBs: 707.4 }],
    [['600', 5.5, 92.47, { moneda: 'bs' }], { recibidoBs: 600, vueltoBs: 91.42 }],
    [['1000', 5.5, 100, { moneda: 'bs', vueltoEn: 'usd' }], { recibidoBs: 1000, vuelto: 4.5 }],
    [['10', 12.35, 92.47, {}], {}],
  ];
  for (const [args, campos] of casos) assert.deepEqual(camposEfectivo(calcVuelto(...args)), campos, JSON.stringify(args));
});

test('what was typed counts only for the currency it was typed in', () => {
  assert.equal(recibidoEn({ recibido: '20' }, 'usd'), '20', 'typed before the currency was noted: dollars');
  assert.equal(recibidoEn({ recibido: '20', recibidoMoneda: 'usd' }, 'bs'), '');
  assert.equal(recibidoEn({ recibido: '600', recibidoMoneda: 'bs' }, 'bs'), '600');
  assert.equal(recibidoEn({}, 'usd'), '');
});
