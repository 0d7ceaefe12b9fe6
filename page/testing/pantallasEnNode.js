// Screens drawn to HTML in Node, for tests that check a screen never throws or comes out
// blank. esbuild bundles the named exports with the production React; `sustitutos` replace
// modules that need a page (the store, dialogs drawn in a portal) by small stand-ins.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { build } from 'esbuild';

/** A dialog drawn in place, without its portal. */
export const MODAL_EN_LINEA =
  'export function Modal({ title, sub, children, footer }) { return <section><h2>{title}</h2>{sub}{children}{footer}</section>; }\n' +
  'export const useSinGuardar = () => false;';

/**
 * @param {string} desde  folder the exports are relative to
 * @param {Record<string, string>} exportar  name → module path ("./Gastos.jsx")
 * @param {Array<[RegExp, string]>} [sustitutos]  module path pattern → the stand-in's source (JSX allowed)
 * @returns {Promise<{ dibujar(nombre: string, props?: object, guardado?: object): string, exportado(nombre: string): any,
 *   recargar(guardado?: object): void, modulo: object, cerrar(): void }>}
 */
export async function cargarPantallas(desde, exportar, sustitutos = []) {
  const dir = mkdtempSync(join(tmpdir(), 'zumi-pantallas-'));
  const salida = join(dir, 'pantallas.cjs');
  const entrada = [
    "export { renderToStaticMarkup } from 'react-dom/server';",
    "export { createElement } from 'react';",
    ...Object.entries(exportar).map(([nombre, ruta]) => `export { ${nombre} } from '${ruta}';`),
  ].join('\n');
  await build({
    stdin: { contents: entrada, resolveDir: desde, loader: 'jsx' },
    bundle: true,
    platform: 'node',
    format: 'cjs',
    jsx: 'automatic',
    outfile: salida,
    define: { 'process.env.NODE_ENV': '"production"', __ZUMI_DEFAULT_PIN__: '"8629"' },
    plugins: [
      {
        name: 'sustitutos',
        setup(b) {
          sustitutos.forEach(([patron, fuente], i) => {
            b.onResolve({ filter: patron }, () => ({ path: String(i), namespace: 'sustituto' }));
          });
          b.onLoad({ filter: /.*/, namespace: 'sustituto' }, ({ path }) => ({
            loader: 'jsx',
            resolveDir: desde,
            contents: sustitutos[Number(path)][1],
          }));
        },
      },
    ],
    logLevel: 'silent',
  });
  const requerir = createRequire(import.meta.url);
  let m = requerir(salida);
  return {
    /** The bundle's exports themselves, for tests that call a screen's handlers. */
    get modulo() {
      return m;
    },
    dibujar(nombre, props = {}, guardado = {}) {
      globalThis.__guardado = guardado;
      return m.renderToStaticMarkup(m.createElement(m[nombre], props));
    },
    /** One of the bundled exports itself (a class, a function), for tests that drive it. */
    exportado(nombre) {
      return m[nombre];
    },
    /** Runs the modules anew, so what they read from the store as they load sees `guardado`. */
    recargar(guardado = {}) {
      globalThis.__guardado = guardado;
      delete requerir.cache[salida];
      m = requerir(salida);
    },
    cerrar() {
      delete globalThis.__guardado;
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

/** The text of drawn HTML: tags dropped, the usual entities read back. */
export const textoDe = (html) =>
  html
    .replace(/<[^>]*>/g, '')
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/&#x27;/g, "'")
    .replace(/&amp;/g, '&');
