import { test } from 'node:test';
import assert from 'node:assert/strict';
import { inicioVentana, enVentana } from './ventana.js';
import { mesesDelRango } from '../finance/reportes.js';

test('the window starts at local midnight of the first day of the month twelve months back', () => {
  const casos = [
    [new Date(2026, 11, 15, 9, 30), new Date(2025, 11, 1)],
    [new Date(2026, 0, 1, 0, 0), new Date(2025, 0, 1)],
    [new Date(2027, 2, 31, 23, 59, 59, 999), new Date(2026, 2, 1)],
    [new Date(2028, 1, 29, 12), new Date(2027, 1, 1)],
  ];
  for (const [now, inicio] of casos) {
    assert.equal(inicioVentana(now.getTime()), inicio.getTime());
    // Every screen's range falls inside: the 12-month report starts no earlier.
    assert.ok(mesesDelRango(12, now.getTime())[0].inicio >= inicio.getTime());
  }
});

test('an element without a numeric ts counts as recent', () => {
  const desde = 1000;
  const casos = [
    [{ ts: 1000 }, true],
    [{ ts: 999 }, false],
    [{ ts: '999' }, true],
    [{ ts: null }, true],
    [{}, true],
    [null, true],
    [5, true],
    [{ ts: Number.NaN }, true],
  ];
  for (const [item, esperado] of casos) assert.equal(enVentana(item, desde), esperado, JSON.stringify(item));
});
