// The catalogue's screens and dialogs drawn to HTML in Node, with stored values of the wrong
// shape: none may throw or come out blank. Dialogs are drawn in place (no portal) and the
// traffic-light thresholds come from their defaults, so no page window is needed.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { cargarPantallas, MODAL_EN_LINEA } from '../../testing/pantallasEnNode.js';
import { PRODUCTOS_INIT } from './seed.js';

let pantallas;
before(async () => {
  pantallas = await cargarPantallas(dirname(fileURLToPath(import.meta.url)), {
    Ingredientes: './Ingredientes.jsx',
    Productos: './Productos.jsx',
    IngModal: './IngModal.jsx',
    RecetaModal: './RecetaModal.jsx',
    ProducirModal: './ProducirModal.jsx',
    MenuBuilder: './MenuBuilder.jsx',
    MenuImprimible: './MenuImprimible.jsx',
  }, [[/\/Modal\.jsx$/, MODAL_EN_LINEA], [/\/umbrales\.js$/, 'export const leerUmbrales = () => ({ amarillo: 50, verde: 65 });']]);
});
after(() => pantallas.cerrar());
const dibujar = (comp, props, guardado) => pantallas.dibujar(comp, props, guardado);
const nada = () => {};

const LISTAS_ROTAS = [null, 'abc', 42, {}, [null, 5, 'x', []]];
const ING_ROTO = { id: 'x', name: 3, emoji: {}, unit: null, stock: 'mucho', cost: null };
const PROD_ROTO = { id: 'p', name: {}, price: 'x', recipe: 'harina', extras: [null, 3], stock: 'abc', rinde: 'x', img: 7, cat: null };
const PROD_ROTO2 = { name: 'Flan', recipe: [null, { i: 'gone', q: 'x' }, { i: 'harina', q: '100' }], manoObra: '1', porciones: {} };

test('Ingredientes never comes out blank', () => {
  for (const ings of [...LISTAS_ROTAS, [ING_ROTO, null]]) {
    const html = dibujar('Ingredientes', { ings, setIngs: nada });
    assert.match(html, /Valor de la despensa/, JSON.stringify(ings));
  }
  assert.match(dibujar('Ingredientes', { ings: null, setIngs: nada }), /\$68,20/, 'a damaged list counts as the seeds');
  assert.match(dibujar('Ingredientes', { ings: [], setIngs: nada }), /Sin ingredientes/);
});

test('Productos never comes out blank', () => {
  for (const productos of [...LISTAS_ROTAS, [PROD_ROTO, PROD_ROTO2, null]]) {
    for (const ings of [null, [ING_ROTO]]) {
      const html = dibujar('Productos', { productos, setProductos: nada, ings, setIngs: nada, bcv: 'x', perfil: null, imprimir: nada });
      assert.match(html, /Recetas y productos/);
      assert.ok(/data-testid="producto-fila"|No hay productos/.test(html), JSON.stringify(productos));
    }
  }
  const html = dibujar('Productos', { productos: [PROD_ROTO2], setProductos: nada, ings: null, setIngs: nada });
  assert.match(html, /costo \$1,12/, 'the lines that can be read still cost');
});

test('the dialogs draw damaged records', () => {
  const casos = [
    ['IngModal', { editando: ING_ROTO, onSave: nada, onClose: nada, onDelete: nada }, /Editar ingrediente/],
    ['IngModal', { onSave: nada, onClose: nada }, /Nuevo ingrediente/],
    ['RecetaModal', { editando: PROD_ROTO, ings: 'x', setIngs: nada, onSave: nada, onClose: nada }, /Editar producto/],
    ['RecetaModal', { editando: PROD_ROTO2, ings: [ING_ROTO], setIngs: nada, onSave: nada, onClose: nada }, /Ingrediente eliminado/],
    ['ProducirModal', { producto: PROD_ROTO2, ings: null, onClose: nada, onProducir: nada }, /Producir \+1 und/],
    ['MenuBuilder', { perfil: 'x', productos: [null, PROD_ROTO, PROD_ROTO2], bcv: null, onImprimir: nada, onClose: nada },
      /Imprimir \/ Guardar PDF \(2\)/],
    ['MenuImprimible', { perfil: null, productos: [PROD_ROTO, PROD_ROTO2], moneda: 'ambos', bcv: 'x', titulo: null },
      /Tasa del día: Bs 0,00\/\$ · Precios sujetos a cambio\./],
  ];
  for (const [comp, props, esperado] of casos) assert.match(dibujar(comp, props), esperado, comp);
});

test('the product editor says beside each cost field that a cost below 0 counts as $0,00', () => {
  const editando = { id: 4, name: 'Torta', price: 25, manoObra: -8, cost: -3, extras: [{ name: 'Caja', cost: -2 }, { name: 'Base', cost: 1 }] };
  const html = dibujar('RecetaModal', { editando, ings: [], setIngs: nada, onSave: nada, onClose: nada });
  assert.equal((html.match(/No puede ser negativo: cuenta como \$0,00\./g) ?? []).length, 3);
  const bien = dibujar('RecetaModal', { editando: { ...editando, manoObra: 8, cost: 3, extras: [] }, ings: [], setIngs: nada,
    onSave: nada, onClose: nada });
  assert.ok(!bien.includes('No puede ser negativo'));
});

test('the printed menu of the seeds', () => {
  const html = dibujar('MenuImprimible', { perfil: { nombre: 'Dulce Zumi', rif: 'J-1' }, productos: PRODUCTOS_INIT, moneda: 'ambos',
    bcv: 92.47, titulo: '' });
  for (const t of ['Dulce Zumi', 'RIF J-1', 'Carta', 'TORTAS', '🎂 Torta de chocolate (1kg)', '$25,00 · Bs 2.311,75',
    'Tasa del día: Bs 92,47/$ · Precios sujetos a cambio.']) {
    assert.ok(html.includes(t), t);
  }
  const orden = ['TORTAS', 'POSTRES', 'CUPCAKES', 'DULCES', 'GALLETAS'].map((c) => html.indexOf(c));
  assert.deepEqual(orden, [...orden].sort((a, b) => a - b), 'sections by first occurrence');
});
