// The catalogue's screens and dialogs drawn to HTML in Node, with stored values of the wrong
// shape: none may throw or come out blank. Dialogs are drawn in place (no portal) and the
// traffic-light thresholds come from their defaults, so no page window is needed.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { build } from 'esbuild';
import { PRODUCTOS_INIT } from './seed.js';

const aqui = dirname(fileURLToPath(import.meta.url));
const dir = mkdtempSync(join(tmpdir(), 'zumi-catalogo-'));
let m;

const entrada = `
export { renderToStaticMarkup } from 'react-dom/server';
export { createElement } from 'react';
export { Ingredientes } from './Ingredientes.jsx';
export { Productos } from './Productos.jsx';
export { IngModal } from './IngModal.jsx';
export { RecetaModal } from './RecetaModal.jsx';
export { ProducirModal } from './ProducirModal.jsx';
export { MenuBuilder } from './MenuBuilder.jsx';
export { MenuImprimible } from './MenuImprimible.jsx';
`;

const sustitutos = {
  name: 'sustitutos',
  setup(b) {
    b.onResolve({ filter: /\/Modal\.jsx$/ }, () => ({ path: 'modal', namespace: 'sustituto' }));
    b.onResolve({ filter: /\/umbrales\.js$/ }, () => ({ path: 'umbrales', namespace: 'sustituto' }));
    b.onLoad({ filter: /^modal$/, namespace: 'sustituto' }, () => ({
      loader: 'jsx',
      resolveDir: aqui,
      contents: 'export function Modal({ title, sub, children, footer }) { return <section><h2>{title}</h2>{sub}{children}{footer}</section>; }',
    }));
    b.onLoad({ filter: /^umbrales$/, namespace: 'sustituto' }, () => ({
      contents: 'export const leerUmbrales = () => ({ amarillo: 50, verde: 65 });',
    }));
  },
};

before(async () => {
  await build({
    stdin: { contents: entrada, resolveDir: aqui, loader: 'jsx' },
    bundle: true,
    platform: 'node',
    format: 'cjs',
    jsx: 'automatic',
    outfile: join(dir, 'pantallas.cjs'),
    define: { 'process.env.NODE_ENV': '"production"' },
    plugins: [sustitutos],
    logLevel: 'silent',
  });
  m = createRequire(import.meta.url)(join(dir, 'pantallas.cjs'));
});
after(() => rmSync(dir, { recursive: true, force: true }));

const dibujar = (comp, props) => m.renderToStaticMarkup(m.createElement(m[comp], props));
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
  assert.match(dibujar('Ingredientes', { ings: null, setIngs: nada }), /\$68\.20/, 'a damaged list counts as the seeds');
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
  assert.match(html, /costo \$1\.12/, 'the lines that can be read still cost');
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
      /Tasa del día: Bs 0\.00\/\$ · Precios sujetos a cambio\./],
  ];
  for (const [comp, props, esperado] of casos) assert.match(dibujar(comp, props), esperado, comp);
});

test('the printed menu of the seeds', () => {
  const html = dibujar('MenuImprimible', { perfil: { nombre: 'Dulce Zumi', rif: 'J-1' }, productos: PRODUCTOS_INIT, moneda: 'ambos',
    bcv: 92.47, titulo: '' });
  for (const t of ['Dulce Zumi', 'RIF J-1', 'Carta', 'TORTAS', '🎂 Torta de chocolate (1kg)', '$25.00 · Bs 2.311.75',
    'Tasa del día: Bs 92.47/$ · Precios sujetos a cambio.']) {
    assert.ok(html.includes(t), t);
  }
  const orden = ['TORTAS', 'POSTRES', 'CUPCAKES', 'DULCES', 'GALLETAS'].map((c) => html.indexOf(c));
  assert.deepEqual(orden, [...orden].sort((a, b) => a - b), 'sections by first occurrence');
});
