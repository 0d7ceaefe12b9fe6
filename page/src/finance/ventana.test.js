import { test } from 'node:test';
import assert from 'node:assert/strict';
import { filasVisibles } from './ventana.js';

const caja = { alto: 60, vista: 340, extra: 4 };

test('at the top: the rows in view and the extra ones below', () => {
  assert.deepEqual(filasVisibles(1500, 0, caja), { desde: 0, hasta: 10 });
});

test('a short list is drawn whole', () => {
  assert.deepEqual(filasVisibles(2, 0, caja), { desde: 0, hasta: 2 });
  assert.deepEqual(filasVisibles(0, 0, caja), { desde: 0, hasta: 0 });
});

test('scrolled into the middle: a screenful around the view, however long the list', () => {
  assert.deepEqual(filasVisibles(100000, 600 * 60 + 30, caja), { desde: 596, hasta: 611 });
});

test('scrolled to the end, or past it, never beyond the last row', () => {
  assert.deepEqual(filasVisibles(20, 20 * 60 - 340, caja), { desde: 10, hasta: 20 });
  assert.deepEqual(filasVisibles(20, 99999, caja), { desde: 20, hasta: 20 });
});

test('odd inputs draw from the top', () => {
  assert.deepEqual(filasVisibles(5, -40, caja), { desde: 0, hasta: 5 });
  assert.deepEqual(filasVisibles(5, Number.NaN, caja), { desde: 0, hasta: 5 });
});
