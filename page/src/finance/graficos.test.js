import { test } from 'node:test';
import assert from 'node:assert/strict';
import { svgGrouped, svgNeta, svgDaily, tamanoGrafico } from './graficos.js';
import { informe } from './reportes.js';

const AHORA = new Date(2026, 2, 20, 15, 0).getTime();
const vacio = informe({ ventas: [], gastos: [], encargos: [], productos: [] }, 6, AHORA);
const fila = (label, entro, salio) => ({ label, entro, salio, neta: entro - salio });
const cerca = (a, b, msg) => assert.ok(Math.abs(a - b) < 1e-9, `${msg}: ${a} ≠ ${b}`);

test('with no data: flat bars of 2 at the bottom, a flat line, the grid labels of a 1.12 top', () => {
  const g = svgGrouped(vacio.meses);
  assert.deepEqual([g.W, g.H, g.iw, g.ih, g.high], [1000, 280, 942, 238, 1.12]);
  assert.deepEqual(g.grid.map((l) => l.label), ['$0', '$0', '$1', '$1', '$1']);
  assert.deepEqual(g.grid.map((l) => l.x), Array(5).fill(38));
  for (const b of g.grupos.flatMap((x) => x.barras)) assert.deepEqual([b.y, b.h], [252, 2]);

  const n = svgNeta(vacio.meses);
  assert.deepEqual([n.W, n.H, n.iw, n.ih, n.low, n.high, n.y0], [760, 250, 702, 204, 0, 1, 222]);
  for (const b of n.barras) assert.deepEqual([b.y, b.h], [222, 2]);

  const d = svgDaily(vacio.dias);
  assert.deepEqual([d.W, d.H, d.iw, d.ih], [560, 210, 514, 176]);
  assert.ok(d.puntos.every((p) => p.y === 188), 'the line lies on the bottom edge');
  assert.deepEqual(d.grid.map((l) => l.label), ['$0', '$0', '$1', '$1']);
  assert.equal(d.grid[0].x, 29);
});

test('cash flow: slots, bar pairs, heights and tool tips', () => {
  const meses = [fila('Ene', 100, 40), fila('Feb', 0, 0), fila('Mar', 50, 25)];
  const g = svgGrouped(meses);
  cerca(g.high, 112, 'the top is 1.12 × the largest value');
  const gw = 942 / 3;
  const [ene] = g.grupos;
  cerca(ene.cx, 46 + gw / 2, 'cx');
  const [entro, salio] = ene.barras;
  cerca(entro.x, ene.cx - 24 - 3, 'money in starts left of the centre');
  cerca(salio.x, ene.cx + 3, 'money out starts right of it');
  assert.equal(entro.w, 24);
  cerca(entro.y, 14 + 238 - (100 / 112) * 238, 'top at y(v)');
  cerca(entro.h, (100 / 112) * 238, 'height');
  cerca(salio.y + salio.h, 252, 'bars stand on the bottom edge');
  assert.deepEqual([entro.fill, salio.fill], ['var(--green)', '#E5484D']);
  assert.deepEqual([entro.tip, salio.tip], ['Ene · Entró $100,00', 'Ene · Salió $40,00']);
  assert.deepEqual(g.grid.map((l) => l.label), ['$0', '$28', '$56', '$84', '$112']);
  // Twelve narrower slots: the bar is 30 % of the slot.
  const doce = svgGrouped(Array.from({ length: 12 }, (_, i) => fila(String(i), 1, 1)));
  cerca(doce.grupos[0].barras[0].w, 23.55, 'bw');
});

test('net profit: bars from the zero line, the current month in front with its value above', () => {
  const meses = [fila('Ene', 0, 100), fila('Feb', 50, 0)];
  const n = svgNeta(meses);
  assert.deepEqual([n.low, n.high, n.y0], [-100, 50, 86]);
  assert.deepEqual(n.grid.map((l) => l.label), ['-$100', '-$62', '-$25', '$13', '$50'], '-62.5 rounds upward');
  const [ene, feb] = n.barras;
  assert.deepEqual([ene.y, ene.h, ene.fill, ene.opacity, ene.valor], [86, 136, '#E5484D', 0.6, null]);
  assert.deepEqual([feb.y, feb.h, feb.fill, feb.opacity], [18, 68, 'var(--green)', 1]);
  assert.deepEqual(feb.valor, { x: feb.cx, y: 11, txt: '$50,00' });
  assert.equal(ene.tip, 'Ene · Ganancia neta -$100,00');
  assert.equal(ene.w, 32);
  const solo = svgNeta([fila('Mar', 0, 0.001)]);
  assert.equal(solo.barras[0].h, 2, 'never lower than 2');
});

test('daily sales: points, the path rounded to one decimal, today marked', () => {
  const dias = Array.from({ length: 14 }, (_, i) => ({ dia: i + 7, mes: 3, valor: i === 13 ? 100 : i === 1 ? 57 : 0 }));
  const d = svgDaily(dias);
  cerca(d.high, 114, 'top');
  assert.deepEqual(d.puntos[0], { x: 36, y: 188, tip: '7/3 · $0,00' });
  assert.deepEqual(d.puntos[1], { x: 75.5, y: 100, tip: '8/3 · $57,00' });
  assert.deepEqual(d.hoy, { x: 550, y: 33.6, tip: '20/3 · $100,00' });
  assert.ok(d.linea.startsWith('M36 188 L75.5 100 L115.1 188'));
  assert.ok(d.area.endsWith('L550 33.6 L550 188 L36 188 Z'));
  assert.deepEqual(d.grid.map((l) => l.label), ['$0', '$38', '$76', '$114']);
});

test('in a narrow card a chart is drawn one unit per pixel, and never lower than 180 pixels', () => {
  const casos = [
    [0, 1000, 280, { W: 1000, H: 280 }], // not measured yet
    [1100, 1000, 280, { W: 1000, H: 280 }],
    [1000, 1000, 280, { W: 1000, H: 280 }],
    [926, 1000, 280, { W: 926, H: 259 }], // its aspect ratio
    [350, 1000, 280, { W: 350, H: 180 }], // never lower than 180
    [500, 560, 210, { W: 500, H: 188 }],
  ];
  for (const [ancho, W, H, tam] of casos) assert.deepEqual(tamanoGrafico(ancho, W, H), tam, `${ancho}: ${W}×${H}`);
  const g = svgGrouped(vacio.meses, { W: 350, H: 180 });
  assert.deepEqual([g.W, g.H, g.iw, g.ih], [350, 180, 350 - 46 - 12, 180 - 14 - 28]);
});
