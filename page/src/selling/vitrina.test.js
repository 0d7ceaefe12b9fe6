import { test } from 'node:test';
import assert from 'node:assert/strict';
import { moverEnRejilla, vecinoHabilitado } from './vitrina.js';

// Eight tiles in rows of three; tiles 4 and 5 are sold out:
//   0 1 2
//   3 x x
//   6 7
const libre = (k) => k !== 4 && k !== 5;

test('arrows move through the tiles that take a tap, rows keep their column, Home and End go to the ends', () => {
  const casos = [
    [0, 'ArrowRight', 1], [2, 'ArrowRight', 3], [3, 'ArrowRight', 6], [7, 'ArrowRight', null],
    [6, 'ArrowLeft', 3], [0, 'ArrowLeft', null],
    [0, 'ArrowDown', 3], [1, 'ArrowDown', 7], [2, 'ArrowDown', null], [6, 'ArrowDown', null],
    [7, 'ArrowUp', 1], [3, 'ArrowUp', 0], [1, 'ArrowUp', null],
    [5, 'Home', 0], [0, 'Home', null], [0, 'End', 7],
    [0, 'Enter', null], [0, 'a', null],
  ];
  for (const [desde, tecla, hasta] of casos) assert.equal(moverEnRejilla(desde, tecla, 8, 3, libre), hasta, `${desde} ${tecla}`);
  assert.equal(moverEnRejilla(0, 'ArrowDown', 8, 0, libre), 1, 'an unknown row width is one tile');
  assert.equal(moverEnRejilla(0, 'ArrowRight', 0, 3, libre), null);
});

test('a tile that took its last unit hands the focus to the next one, else the one before', () => {
  assert.equal(vecinoHabilitado(3, 8, libre), 6);
  assert.equal(vecinoHabilitado(7, 8, libre), 6);
  assert.equal(vecinoHabilitado(0, 1, () => false), null);
});
