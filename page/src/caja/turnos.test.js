import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  sugerirTurnos, SUGERENCIA_TURNOS, abrirTurno, anteponerTurno, atiendeTxt, avisoOtroDia, cerrarTurno, firmaCaja, turnoAbierto, CERRADO,
} from './turnos.js';

const AHORA = new Date(2026, 11, 15, 16, 30).getTime();
const a = (h, m, dias = 0) => new Date(2026, 11, 15 - dias, h, m).getTime();

test('one shift open at a time: opened at the front, closed in place', () => {
  const t = abrirTurno({ cajero: 1, nombre: 'Ana', fondo: { usd: '20', bs: 500 }, ahora: a(8, 2) });
  assert.deepEqual(t, { id: a(8, 2), ts: a(8, 2), cajero: 1, nombre: 'Ana', fondo: { usd: 20, bs: 500 }, estado: 'abierto' });
  const viejo = { id: 5, estado: 'cerrado' };
  const lista = anteponerTurno(t)([viejo]);
  assert.equal(turnoAbierto(lista), t);
  const cerrada = cerrarTurno(t, { contado: { usd: 19, bs: 500 }, informe: {}, diferencia: { usd: -1, bs: 0 }, ahora: AHORA })(lista);
  assert.equal(cerrada[0].estado, CERRADO);
  assert.equal(cerrada[0].cerradoPor, 1);
  assert.equal(cerrada[1], viejo);
  assert.equal(turnoAbierto(cerrada), null);
  assert.equal(cerrarTurno(t, {})(cerrada), cerrada, 'closing twice changes nothing');
  assert.equal(turnoAbierto('dañado'), null);
});

test('records carry who made them and in which shift', () => {
  const t = { id: 7, cajero: 3, estado: 'abierto' };
  assert.deepEqual(firmaCaja(t), { cajero: 3, turno: 7 });
  assert.deepEqual(firmaCaja(t, { delDueno: true }), { cajero: 'dueno', turno: 7 });
  assert.deepEqual(firmaCaja(null), { cajero: 'dueno' });
  assert.deepEqual(firmaCaja({ ...t, estado: 'cerrado' }), { cajero: 'dueno' });
});

test('the shell says who is at the register; a shift left open overnight says so', () => {
  const casos = [
    [a(8, 2), '🧑 Ana · caja abierta 08:02', null],
    [a(20, 15, 1), '🧑 Ana · caja abierta ayer 20:15', 'Este turno quedó abierto desde el 14 dic a las 20:15. Ciérralo con lo que hay hoy en la caja.'],
    [a(9, 0, 3), '🧑 Ana · caja abierta 12 dic 09:00', 'Este turno quedó abierto desde el 12 dic a las 09:00. Ciérralo con lo que hay hoy en la caja.'],
  ];
  for (const [ts, txt, aviso] of casos) {
    const t = { id: ts, ts, nombre: 'Ana', estado: 'abierto' };
    assert.equal(atiendeTxt(t, AHORA), txt);
    assert.equal(avisoOtroDia(t, AHORA), aviso);
  }
});

test('Inicio suggests the shifts once an active cashier exists', () => {
  const ana = { id: 1, nombre: 'Ana', activo: true };
  assert.equal(sugerirTurnos([ana], false), SUGERENCIA_TURNOS);
  assert.equal(sugerirTurnos([ana], true), null);
  assert.equal(sugerirTurnos([{ ...ana, activo: false }], false), null);
  assert.equal(sugerirTurnos([], false), null);
});
