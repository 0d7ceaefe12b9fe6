import { test } from 'node:test';
import assert from 'node:assert/strict';
import { figurasMetas, campoMargen, conMargen, usarReal, conUmbral, totalFijos } from './metas.js';

const NOV = new Date(2026, 10, 10).getTime(); // a month of 30 days
const FIJOS = [{ monto: 600 }, { monto: '400' }, { monto: 'x' }, null];
const base = { fijos: FIJOS, finanzas: null, ventasPeriodo: 0, costoPeriodo: 0, ventasMes: 1000, deseada: '', now: NOV };
const manual = (m) => ({ margenManual: m, semaforo: { amarillo: 50, verde: 65 } });

test('fixed costs total', () => {
  assert.equal(totalFijos(FIJOS), 1000);
  assert.equal(totalFijos('x'), 0);
});

test('break-even, coverage and the margin in use', () => {
  const casos = [
    ['fixed 1000, manual 40, month 1000', {}, { pe: 2500, cobertura: 40, cubierto: false, manual: true, sinMargen: false }],
    ['the real margin of the range', { finanzas: null, ventasPeriodo: 1000, costoPeriodo: 600 },
      { pe: 2500, cobertura: 40, cubierto: false, manual: false, real: 40 }],
    ['no sales, no manual margin', { finanzas: null }, { pe: null, sinMargen: true, real: null, cobertura: 0 }],
    ['manual "0": no break-even', { finanzas: manual('0') }, { pe: null, sinMargen: false, margen: 0, cobertura: 0, cubierto: false }],
    ['manual "abc"', { finanzas: manual('abc') }, { pe: null, sinMargen: false, cobertura: 0 }],
    ['no fixed costs', { fijos: [] }, { pe: 0, cobertura: 0, cubierto: true }],
    ['month equal to the break-even', { ventasMes: 2500 }, { pe: 2500, cobertura: 100, cubierto: true }],
    ['above it', { ventasMes: 9000 }, { cobertura: 100, cubierto: true }],
    ['fixed 12.12 at 40 %, month 10.10 + 20.20: covered to the cent', { fijos: [{ monto: 12.12 }], ventasMes: 10.1 + 20.2 },
      { cobertura: 100, cubierto: true }],
    ['a cent short', { fijos: [{ monto: 12.12 }], ventasMes: 30.29 }, { cubierto: false }],
    ['empty manual text ends the manual margin', { finanzas: manual(''), ventasPeriodo: 200, costoPeriodo: 150 },
      { manual: false, margen: 25, pe: 4000 }],
  ];
  for (const [caso, cambios, esperado] of casos) {
    const f = figurasMetas({ ...base, finanzas: manual('40'), ...cambios });
    for (const [k, v] of Object.entries(esperado)) assert.deepEqual(f[k], v, `${caso}: ${k}`);
  }
});

test('the profit goal and the daily goal', () => {
  const casos = [
    ['500 in a month of 30 days', { deseada: '500' }, { necesarias: 3750, metaDiaria: 125, dias: 30 }],
    ['February 2028 has 29 days', { deseada: '500', now: new Date(2028, 1, 3).getTime() }, { dias: 29 }],
    ['no profit typed', { deseada: '' }, { necesarias: null, metaDiaria: null }],
    ['a profit of 0', { deseada: '0' }, { necesarias: null }],
    ['a profit that shows as $0.00', { deseada: '0.004' }, { necesarias: null }],
    ['no margin, even with a profit', { deseada: '500', finanzas: null }, { necesarias: null, sinMargen: true }],
    ['margin 0', { deseada: '500', finanzas: manual('0') }, { necesarias: null, sinMargen: false }],
  ];
  for (const [caso, cambios, esperado] of casos) {
    const f = figurasMetas({ ...base, finanzas: manual('40'), ...cambios });
    for (const [k, v] of Object.entries(esperado)) assert.deepEqual(f[k], v, `${caso}: ${k}`);
  }
});

test('what the margin field shows', () => {
  const casos = [
    [{ finanzas: manual('37.5') }, '37.5'],
    [{ finanzas: null, ventasPeriodo: 300, costoPeriodo: 100 }, '67'],
    [{ finanzas: null }, ''],
  ];
  for (const [cambios, txt] of casos) assert.equal(campoMargen(figurasMetas({ ...base, ...cambios })), txt);
});

test('settings changes: the typed margin as text, back to the real one, thresholds as numbers', () => {
  const antes = { margenManual: '30', semaforo: { amarillo: 45, verde: 70 }, otro: 1 };
  assert.deepEqual(conMargen('42')(antes), { margenManual: '42', semaforo: { amarillo: 45, verde: 70 }, otro: 1 });
  assert.deepEqual(conMargen('')(null), { margenManual: '', semaforo: { amarillo: 50, verde: 65 } });
  assert.equal(usarReal()(antes).margenManual, null);
  const umbrales = [['amarillo', '55', { amarillo: 55, verde: 70 }], ['verde', '', { amarillo: 45, verde: 0 }],
    ['verde', 'x', { amarillo: 45, verde: 0 }], ['verde', '72.5', { amarillo: 45, verde: 72.5 }]];
  for (const [cual, txt, sem] of umbrales) {
    const r = conUmbral(cual, txt)(antes);
    assert.deepEqual([r.semaforo, r.margenManual], [sem, '30'], `${cual}=${txt}`);
  }
  assert.deepEqual(conUmbral('verde', '60')('dañado').semaforo, { amarillo: 50, verde: 60 });
});
