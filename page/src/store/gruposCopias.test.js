import { test } from 'node:test';
import assert from 'node:assert/strict';
import { gruposDeCopias } from './gruposCopias.js';

const nombre = (fecha, hora = '090000') => `zumi-reposteria-${fecha}-${hora}.json`;

test('recent ones, then thirty days, then the older months; foreign names and empty groups left out', () => {
  const dias = Array.from({ length: 32 }, (_, i) => nombre(`202612${String(i + 1).padStart(2, '0')}`.slice(0, 8)));
  const meses = ['20260301', '20260401', '20260501'].map((f) => nombre(f));
  const historial = [...meses, ...dias.slice(0, 31), 'historial', 'notas.txt'];
  const recientes = Array.from({ length: 12 }, (_, i) => nombre('20261231', `10${String(i).padStart(2, '0')}00`));
  const [r, d, m] = gruposDeCopias(recientes, historial);
  assert.equal(r.titulo, 'Recientes');
  assert.equal(r.carpeta, null);
  assert.equal(r.nombres.length, 8);
  assert.equal(r.nombres[0], nombre('20261231', '101100'));
  assert.equal(d.titulo, 'Diarias');
  assert.equal(d.carpeta, 'historial');
  assert.equal(d.nombres.length, 30);
  assert.equal(d.nombres[0], dias[30]);
  assert.equal(m.titulo, 'Mensuales');
  assert.deepEqual(m.nombres, [dias[0], ...meses.reverse()]);

  assert.deepEqual(gruposDeCopias(null, undefined), []);
  const antes = gruposDeCopias([], [], { 'antes-de-reiniciar': [nombre('20261201'), nombre('20261202')], 'antes-de-importar': 'x' });
  assert.deepEqual(antes, [
    { titulo: 'Antes de reiniciar', carpeta: 'antes-de-reiniciar', nombres: [nombre('20261202'), nombre('20261201')] },
  ]);
  assert.deepEqual(gruposDeCopias([], [nombre('20261201')]).map((g) => g.titulo), ['Diarias']);
});
