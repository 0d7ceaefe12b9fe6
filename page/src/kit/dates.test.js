// Runs in a zone with daylight-saving time and west of UTC, where reading a date as UTC
// midnight would land on the previous day. Node applies a TZ assignment at once; the
// runner gives each test file its own process, so this does not leak to other files.
process.env.TZ = 'America/New_York';

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { diasPara, fechaTxt, horaTxt, badgeEntrega, medianocheLocal, fechaNum, horaDe, fechaHora, diaLargo, diaDeMes,
  mesDeAnio, inicioDia, inicioMes, diasDelMes } from './dates.js';
import { AMBAR, ROJO, VERDE } from './tonos.js';

test('the test zone is in force and has clock changes', () => {
  assert.equal(new Date(2025, 0, 15).getTimezoneOffset(), 300);
  assert.equal(new Date(2025, 6, 15).getTimezoneOffset(), 240);
});

test('diasPara counts whole calendar days from today', () => {
  const hoy = new Date(2025, 5, 10, 23, 59); // late in the day still counts from its midnight
  const casos = [
    ['2025-06-09', -1],
    ['2025-06-10', 0],
    ['2025-06-11', 1],
    ['2025-06-14', 4],
    ['2025-07-10', 30],
    ['2024-06-10', -365],
  ];
  for (const [fecha, dias] of casos) assert.equal(diasPara(fecha, hoy), dias, fecha);
  assert.equal(diasPara('2025-06-11', new Date(2025, 5, 10, 0, 0)), 1);
});

test('diasPara across clock changes still gives whole days', () => {
  const casos = [
    // spring forward on 2025-03-09: the day has 23 hours
    ['2025-03-10', new Date(2025, 2, 8, 12), 2],
    ['2025-03-09', new Date(2025, 2, 9, 12), 0],
    ['2025-03-08', new Date(2025, 2, 10, 1), -2],
    // fall back on 2025-11-02: the day has 25 hours
    ['2025-11-03', new Date(2025, 10, 1, 12), 2],
    ['2025-11-01', new Date(2025, 10, 3, 23), -2],
    ['2026-03-01', new Date(2025, 8, 1), 181],
  ];
  for (const [fecha, hoy, dias] of casos) assert.equal(diasPara(fecha, hoy), dias, `${fecha} from ${hoy}`);
});

test('diasPara of an unreadable date is NaN', () => {
  const hoy = new Date(2025, 5, 10);
  for (const fecha of ['', null, undefined, '2025-02-30', '10/06/2025', '2025-6-1', 20250610]) {
    assert.ok(Number.isNaN(diasPara(fecha, hoy)), String(fecha));
  }
  assert.ok(Number.isNaN(diasPara('2025-06-10', new Date('x'))));
});

test('medianocheLocal keeps two-digit years and rejects rolled-over days', () => {
  assert.equal(medianocheLocal('0099-12-31').getFullYear(), 99);
  assert.equal(medianocheLocal('2024-02-29').getDate(), 29);
  assert.equal(medianocheLocal('2025-02-29'), null);
  assert.equal(medianocheLocal('2025-13-01'), null);
});

test('fechaTxt writes the weekday and the date of the local calendar day', () => {
  const casos = [
    ['2026-01-05', 'lun 05/01/2026'],
    ['2025-03-09', 'dom 09/03/2025'], // the day the clocks go forward
    ['2025-11-02', 'dom 02/11/2025'],
    ['2025-12-31', 'mié 31/12/2025'],
  ];
  for (const [fecha, texto] of casos) assert.equal(fechaTxt(fecha), texto);
});

test('fechaTxt shows an unreadable date as it is and never throws', () => {
  assert.equal(fechaTxt('mañana'), 'mañana');
  assert.equal(fechaTxt(''), '');
  assert.equal(fechaTxt(undefined), '');
  assert.equal(fechaTxt(42), '');
});

test('horaTxt writes the 12-hour clock', () => {
  const casos = [
    ['15:05', '3:05 pm'],
    ['00:30', '12:30 am'],
    ['00:00', '12:00 am'],
    ['12:00', '12:00 pm'],
    ['12:05', '12:05 pm'],
    ['09:00', '9:00 am'],
    ['11:59', '11:59 am'],
    ['23:59', '11:59 pm'],
    ['7:5', '7:05 am'],
    ['', ''],
    [null, ''],
    [undefined, ''],
    ['tarde', 'tarde'],
  ];
  for (const [h, texto] of casos) assert.equal(horaTxt(h), texto, String(h));
});

test('one way to write a moment: day/month/year and the 12-hour clock', () => {
  const casos = [
    [new Date(2026, 11, 15, 16, 30), '15/12/2026', '4:30 pm'],
    [new Date(2026, 0, 5, 0, 7), '05/01/2026', '12:07 am'],
    [new Date(2025, 2, 9, 12, 0), '09/03/2025', '12:00 pm'],
  ];
  for (const [d, fecha, hora] of casos) {
    assert.equal(fechaNum(d.getTime()), fecha);
    assert.equal(horaDe(d.getTime()), hora);
    assert.equal(fechaHora(d.getTime()), `${fecha} · ${hora}`);
  }
  assert.equal(fechaNum('x'), fechaNum(0), 'an unreadable moment is the epoch');
});

test('the titles and boundaries of days and months', () => {
  const ts = new Date(2026, 11, 14, 18, 5).getTime();
  assert.equal(diaLargo(ts), 'lunes, 14 de diciembre');
  assert.equal(diaDeMes(ts), '14 de diciembre');
  assert.equal(mesDeAnio(ts), 'diciembre de 2026');
  assert.equal(inicioDia(ts), new Date(2026, 11, 14).getTime());
  assert.equal(inicioMes(ts), new Date(2026, 11, 1).getTime());
  assert.deepEqual([diasDelMes(ts), diasDelMes(new Date(2024, 1, 3).getTime())], [31, 29]);
});

test('badgeEntrega grades the days left', () => {
  const casos = [
    [-5, 'VENCIDO', ROJO],
    [-1, 'VENCIDO', ROJO],
    [0, '¡HOY!', ROJO],
    [1, 'Mañana', AMBAR],
    [2, 'En 2 días', AMBAR],
    [3, 'En 3 días', AMBAR],
    [4, 'En 4 días', VERDE],
    [30, 'En 30 días', VERDE],
  ];
  for (const [d, t, c] of casos) assert.deepEqual(badgeEntrega(d), { t, c }, String(d));
});

test('badgeEntrega of an unreadable date is a neutral amber chip', () => {
  for (const d of [NaN, undefined, '3']) assert.deepEqual(badgeEntrega(d), { t: '—', c: AMBAR });
});
