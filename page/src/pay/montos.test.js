import { test } from 'node:test';
import assert from 'node:assert/strict';
import { enBs, lineaDePago, montoDeMetodo } from './montos.js';
import { METODOS_EFECTIVO, PAY_KEYS, efectivoEn, esEfectivo, monedaDe } from './pay.js';

test('each method has its currency and says whether it is cash', () => {
  const casos = [
    ['pm', 'bs', false],
    ['pdv', 'bs', false],
    ['zelle', 'usd', false],
    ['binance', 'usd', false],
    ['efectivo', 'usd', true],
    ['efectivoBs', 'bs', true],
    ['mixto', 'usd', false],
    ['toString', 'usd', false],
    [undefined, 'usd', false],
  ];
  for (const [m, moneda, efectivo] of casos) {
    assert.equal(monedaDe(m), moneda, String(m));
    assert.equal(esEfectivo(m), efectivo, String(m));
  }
  assert.deepEqual(PAY_KEYS.filter(esEfectivo), METODOS_EFECTIVO);
  assert.deepEqual([efectivoEn('usd'), efectivoEn('bs')], ['efectivo', 'efectivoBs']);
});

test('an amount in a bolívar method reads in bolívares at its own rate, dollars beside', () => {
  const casos = [
    ['pm', 9.02, 92.47, 'Pago Móvil Bs 834,08 ($9,02)'],
    ['pdv', 10, 36.5, 'Punto de venta Bs 365,00 ($10,00)'],
    ['efectivoBs', 2345.5, 100, 'Efectivo Bs Bs 234.550,00 ($2.345,50)'],
    ['efectivo', 9.02, 92.47, 'Efectivo $ $9,02'],
    ['zelle', 5, 92.47, 'Zelle $5,00'],
    // No rate kept: the dollars alone.
    ['pm', 9.02, 0, 'Pago Móvil $9,02'],
    ['pm', 9.02, undefined, 'Pago Móvil $9,02'],
    ['mixto', 3, 40, 'mixto $3,00'],
    ['', 3, 40, '— $3,00'],
  ];
  for (const [m, monto, tasa, txt] of casos) assert.equal(lineaDePago(m, monto, tasa), txt, `${m} ${tasa}`);
  assert.equal(montoDeMetodo('pm', 4, 500.5), 'Bs 500,50 ($4,00)', 'a sum of parts at their own rates');
  assert.equal(montoDeMetodo('pm', 4, null), '$4,00');
  assert.equal(enBs(2, 'x'), null);
});
