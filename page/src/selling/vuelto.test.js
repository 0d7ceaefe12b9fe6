import { test } from 'node:test';
import assert from 'node:assert/strict';
import { calcVuelto, camposEfectivo, conEfectivo, montoEnEfectivo, vueltoTxt } from './vuelto.js';

test('the cash part: the whole total paid in cash, the cash part of a split, nothing without cash', () => {
  const t = { total: 10, m1: 4, m2: 6 };
  const casos = [
    [{ dividido: false, metodo1: 'efectivo', metodo2: 'pm' }, 10, true],
    [{ dividido: false, metodo1: 'pm', metodo2: 'efectivo' }, 0, false],
    [{ dividido: true, metodo1: 'efectivo', metodo2: 'pm' }, 4, true],
    [{ dividido: true, metodo1: 'zelle', metodo2: 'efectivo' }, 6, true],
    [{ dividido: true, metodo1: 'efectivo', metodo2: 'efectivo' }, 10, true],
    [{ dividido: true, metodo1: 'zelle', metodo2: 'pm' }, 0, false],
  ];
  for (const [cobro, monto, hay] of casos) {
    assert.equal(montoEnEfectivo(t, cobro), monto, JSON.stringify(cobro));
    assert.equal(conEfectivo(cobro), hay, JSON.stringify(cobro));
  }
});

test('change due in cents of what the screen shows, and in bolívars at the sale\'s rate', () => {
  const casos = [
    // typed, due, rate, text
    ['20', 12.35, 92.47, 'Vuelto: $7,65 · Bs 707,40'],
    ['12.35', 12.35, 92.47, 'Vuelto: $0,00 · Bs 0,00'],
    ['10', 9.78, 40, 'Vuelto: $0,22 · Bs 8,80'],
    ['0.3', 0.1 + 0.2, 40, 'Vuelto: $0,00 · Bs 0,00'], // 0.30000000000000004 due is $0,30
    ['5', 1.345, 40, 'Vuelto: $3,65 · Bs 146,00'], // shown as $1,35: half a cent rounds up
    ['10,5', 4, 36.5, 'Vuelto: $6,50 · Bs 237,25'],
    ['10', 12.35, 92.47, 'Falta: $2,35 · Bs 217,30'],
    ['5', 4, 'x', 'Vuelto: $1,00 · Bs 0,00'],
  ];
  for (const [typed, debido, bcv, texto] of casos) assert.equal(vueltoTxt(calcVuelto(typed, debido, bcv)), texto, `${typed} / ${debido}`);
  assert.deepEqual(calcVuelto('20', 12.35, 92.47), { recibido: 20, vuelto: 7.65, vueltoBs: 7.65 * 92.47 });
});

test('nothing usable typed is no figure at all, and stores nothing', () => {
  for (const typed of ['', '0', '-5', 'veinte', null, undefined, '1e400']) {
    assert.equal(calcVuelto(typed, 10, 40), null, String(typed));
    assert.deepEqual(camposEfectivo(calcVuelto(typed, 10, 40)), {});
  }
  assert.equal(vueltoTxt(null), '');
});

test('a sale keeps "recibido" and "vuelto" only when the cash covered what was due', () => {
  assert.deepEqual(camposEfectivo(calcVuelto('20', 12.35, 92.47)), { recibido: 20, vuelto: 7.65 });
  assert.deepEqual(camposEfectivo(calcVuelto('10', 12.35, 92.47)), {});
});
