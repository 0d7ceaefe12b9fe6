import { test } from 'node:test';
import assert from 'node:assert/strict';
import { HOJA_CARTA, ROLLOS, anchoColumna, paginaDe, papelRollo, pxPorMm, rolloDe } from './papel.js';

test('the roll is the profile\'s "Ancho del papel": 80 mm unless it says 58', () => {
  const casos = [[{ papel: '58' }, 58], [{ papel: ' 58 ' }, 58], [{ papel: '80' }, 80], [{}, 80], [{ papel: 58 }, 58], [{ papel: 'x' }, 80],
    [null, 80], ['58', 80]];
  for (const [perfil, ancho] of casos) assert.equal(rolloDe(perfil).ancho, ancho, JSON.stringify(perfil));
  assert.deepEqual([ROLLOS[80].imprimible, ROLLOS[58].imprimible], [72, 48]);
});

test('a roll page is as wide as the roll and as long as the document, without margin', () => {
  // 4 mm below for the print's rounding.
  assert.deepEqual(paginaDe(papelRollo(ROLLOS[80]), 100), { pedido: '80x104', regla: '@page { size: 80mm 104mm; margin: 0mm; }' });
  assert.equal(paginaDe(papelRollo(ROLLOS[58]), 10).pedido, '58x40', 'never shorter than a cut');
  assert.equal(paginaDe(papelRollo(ROLLOS[58]), 'x').pedido, '58x40');
  assert.deepEqual(paginaDe(HOJA_CARTA, 5000), { pedido: '215.9x279.4/10', regla: '@page { size: 215.9mm 279.4mm; margin: 10mm; }' });
});

test('the column is the printable share of the roll, and pixels to the printed millimetre follow the shell', () => {
  assert.deepEqual([anchoColumna(ROLLOS[80]), anchoColumna(ROLLOS[58])], ['90%', '82.76%']);
  assert.equal(pxPorMm(undefined).toFixed(4), (96 / 25.4).toFixed(4), "a browser's 96 to the inch");
  assert.equal(pxPorMm(1.25).toFixed(4), ((1.25 * 72) / 25.4).toFixed(4), "WebKitGTK's 1.25 to the point");
  for (const malo of ['x', -1, 0, 1e9, null]) assert.equal(pxPorMm(malo), 96 / 25.4, String(malo));
});
