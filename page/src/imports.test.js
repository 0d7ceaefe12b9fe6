// The page's areas point one way. Shared areas sit at the bottom and any area may use them;
// the feature areas are stacked, and each may use only the ones below it; the shell, on
// top, puts the screens together. A module that reaches into an area beside or above its
// own fails here, naming both files, and so does a module nothing imports. Tests may reach
// anywhere: they check how the areas meet. Their helpers live outside src, in page/testing/,
// where no production module may reach.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const SRC = dirname(fileURLToPath(import.meta.url));

// What each shared area may use besides itself. print/ holds the printed documents.
const COMPARTIDAS = {
  kit: [],
  readers: ['kit'],
  store: ['kit', 'readers'],
  pay: ['kit', 'readers'],
  print: ['kit', 'readers', 'pay', 'store'],
};

// Feature areas from the bottom up.
const FUNCIONES = ['settings', 'pin', 'rate', 'caja', 'catalogue', 'selling', 'orders', 'finance', 'admin'];

const ARRIBA = ['shell', '.'];
// The test helpers' area: page/testing/, the only modules outside src.
const PARA_PRUEBAS = 'testing';

/** Whether a module of area `de` may import a module of area `a`. */
export function permitido(de, a) {
  if (de === a) return true;
  if (a === PARA_PRUEBAS) return false;
  if (ARRIBA.includes(de)) return true;
  if (de in COMPARTIDAS) return COMPARTIDAS[de].includes(a);
  if (a in COMPARTIDAS) return true;
  const i = FUNCIONES.indexOf(de);
  const j = FUNCIONES.indexOf(a);
  return i >= 0 && j >= 0 && j < i;
}

function* modulos(dir) {
  for (const e of readdirSync(dir, { withFileTypes: true })) {
    const p = join(dir, e.name);
    if (e.isDirectory()) yield* modulos(p);
    else if (/\.(js|jsx|mjs)$/.test(e.name)) yield p;
  }
}

const esPrueba = (archivo) => /\.test\.js$/.test(archivo);
const areaDe = (archivo) => {
  const primero = archivo.includes(sep) ? archivo.split(sep)[0] : '.';
  return primero === '..' ? PARA_PRUEBAS : primero;
};

// `import … from '…'` and `export … from '…'` over several lines, and `import('…')`.
const IMPORTA = /(?:^|\n)\s*(?:import|export)\s[^;]*?\sfrom\s+['"]([^'"]+)['"]|(?:^|\n)\s*import\s+['"]([^'"]+)['"]|\bimport\(\s*['"]([^'"]+)['"]\s*\)/g;

/** The relative imports of a source text. */
export function importaciones(texto) {
  const out = [];
  for (const m of texto.matchAll(IMPORTA)) {
    const ruta = m[1] ?? m[2] ?? m[3];
    if (ruta.startsWith('.')) out.push(ruta);
  }
  return out;
}

/** Every import of a production module that crosses into an area it may not use. */
function faltas(src) {
  const out = [];
  for (const p of modulos(src)) {
    const archivo = relative(src, p);
    if (esPrueba(archivo)) continue;
    for (const ruta of importaciones(readFileSync(p, 'utf8'))) {
      const destino = relative(src, resolve(dirname(p), ruta));
      if (!permitido(areaDe(archivo), areaDe(destino))) out.push(`${archivo} → ${destino}`);
    }
  }
  return out;
}

test('the import reader finds every form of import', () => {
  const texto = [
    "import { a } from './a.js';",
    'import {\n  b,\n  c,\n} from "../b/c.js";',
    "export { d } from '../d/d.js';",
    "import './e.css';",
    "const f = await import('../f/f.js');",
    "import React from 'react';",
    "// from '../nope.js' in a comment line that is not an import",
  ].join('\n');
  assert.deepEqual(importaciones(texto), ['./a.js', '../b/c.js', '../d/d.js', './e.css', '../f/f.js']);
});

test('the rule: shared areas below everything, features one way, the shell on top', () => {
  const casos = [
    ['selling', 'pay', true], ['orders', 'print', true], ['print', 'pay', true], ['print', 'readers', true],
    ['print', 'selling', false], ['kit', 'store', false], ['store', 'pin', false], ['readers', 'kit', true],
    ['orders', 'selling', true], ['selling', 'orders', false], ['catalogue', 'finance', false],
    ['finance', 'catalogue', true], ['shell', 'admin', true], ['.', 'shell', true],
    ['catalogue', 'testing', false], ['shell', 'testing', false], ['catalogue', 'catalogue', true],
  ];
  for (const [de, a, si] of casos) assert.equal(permitido(de, a), si, `${de} → ${a}`);
});

test('no module of the page imports an area beside or above its own', () => {
  assert.deepEqual(faltas(SRC), []);
});

test('every module of the page is reached from main.jsx: none lies dead', () => {
  const alcanzados = new Set();
  const pendientes = [join(SRC, 'main.jsx')];
  while (pendientes.length > 0) {
    const p = pendientes.pop();
    if (alcanzados.has(p)) continue;
    alcanzados.add(p);
    for (const ruta of importaciones(readFileSync(p, 'utf8'))) {
      if (/\.(js|jsx)$/.test(ruta)) pendientes.push(resolve(dirname(p), ruta));
    }
  }
  const muertos = [...modulos(SRC)].filter((p) => !esPrueba(relative(SRC, p)) && !alcanzados.has(p)).map((p) => relative(SRC, p));
  assert.deepEqual(muertos, []);
});
