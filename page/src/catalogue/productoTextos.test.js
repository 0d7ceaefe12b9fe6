import { test } from 'node:test';
import assert from 'node:assert/strict';
import { INGREDIENTES_INIT as ING, PRODUCTOS_INIT as PROD } from './seed.js';
import { palabraUnidad, pistaProduccion, margenTexto, dinero } from './productoTextos.js';

test('the unit word of the production hint', () => {
  const casos = [
    ['Brownie', 'brownies'], ['Quesillo', 'quesillos'], ['Alfajores', 'alfajores'], ['Cupcake decorado', 'unidades'],
    ['Tres leches (porción)', 'unidades'], ['Pan (1)', 'unidades'], ['Catorce letras', 'catorce letras'],
    ['Quince letrasss', 'unidades'], ['', 'unidades'], [undefined, 'unidades'],
  ];
  for (const [nombre, palabra] of casos) assert.equal(palabraUnidad(nombre), palabra, String(nombre));
});

test('the production hints of the seeds', () => {
  const hints = PROD.map((p) => pistaProduccion(p, ING).texto);
  assert.deepEqual(hints, [
    'con tus ingredientes puedes hacer la receta 6 veces (6 unidades)',
    'con tus ingredientes puedes hacer la receta 3 veces (3 quesillos)',
    'con tus ingredientes puedes hacer la receta 10 veces (120 unidades)',
    'con tus ingredientes puedes hacer la receta 4 veces (64 brownies)',
    'con tus ingredientes puedes hacer la receta 6 veces (18 unidades)',
    'con tus ingredientes puedes hacer la receta 4 veces (40 unidades)',
  ]);
  const una = pistaProduccion({ name: 'Flan', rinde: 0, recipe: [{ i: 'a', q: 10 }] }, [{ id: 'a', stock: 15 }]);
  assert.equal(una.texto, 'con tus ingredientes puedes hacer la receta 1 vez (1 flans)');
  assert.deepEqual(pistaProduccion(PROD[0], []), { texto: 'sin ingredientes para producir', color: '#F5A623' });
});

test('margins and money carry one sign', () => {
  const casos = [[10.7, '+$10,70', '#2ED8A3'], [0, '+$0,00', '#2ED8A3'], [-1.5, '-$1,50', '#E5484D'], [-1234.5, '-$1.234,50', '#E5484D']];
  for (const [m, texto, color] of casos) assert.deepEqual(margenTexto(m), { texto, color }, String(m));
  assert.deepEqual([dinero(4), dinero(-0.5)], ['$4,00', '-$0,50']);
});
