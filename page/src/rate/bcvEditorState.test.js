import { test } from 'node:test';
import assert from 'node:assert/strict';
import { estadoBotonBcv, tasaAGuardar } from './bcvEditorState.js';

test('tasaAGuardar reads, rounds or refuses the entry', () => {
  const casos = [
    ['36,5', 36.5], // decimal comma
    ['1.050,25', 1050.25], // with a comma, the dots are thousands
    ['40 Bs', 40], // trailing characters ignored
    ['  92.47', 92.47],
    ['36,545', 36.55], // half a cent rounds up, as written
    ['92,475', 92.48],
    ['36.545', 36545], // a dot before three digits marks thousands
    ['', null],
    ['0', null],
    ['-5', null],
    ['abc', null],
    ['0,001', null], // valid number, but it would store a zero rate
    ['0.005', 0.01],
  ];
  for (const [texto, esperado] of casos) assert.equal(tasaAGuardar(texto), esperado, JSON.stringify(texto));
});

test('estadoBotonBcv follows the entry and the saved state', () => {
  const casos = [
    // [entry, rate in force, saved, state]
    ['92.47', 92.47, false, 'sinCambios'],
    ['92,47', 92.47, false, 'sinCambios'],
    ['92,474', 92.47, false, 'sinCambios'], // rounds back to the rate in force
    ['92,475', 92.47, false, 'cambiado'], // half a cent rounds up
    ['92.48', 92.47, false, 'cambiado'],
    ['40', 92.47, false, 'cambiado'],
    ['', 92.47, false, 'sinCambios'],
    ['abc', 92.47, false, 'sinCambios'],
    ['92.47', 92.47, true, 'guardado'],
    ['40', 92.47, true, 'guardado'],
    // a stored rate with more decimals than the editor keeps: re-entering it changes it
    ['36,545', 36.545, false, 'cambiado'],
  ];
  for (const [texto, tasa, guardado, estado] of casos) {
    assert.equal(estadoBotonBcv(texto, tasa, guardado), estado, `${texto} / ${tasa} / ${guardado}`);
  }
});
