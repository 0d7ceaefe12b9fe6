import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { transform } from 'esbuild';
import { installFakePage } from './fakes.js';
import * as stores from './storesEnMemoria.js';
import { faltasDeInterfaz, INTERFAZ } from '../src/store/interfaz.js';

const requerir = createRequire(import.meta.url);

// A stand-in's source run as a module, with the page's React.
async function cargar(fuente) {
  const { code } = await transform(fuente, { loader: 'jsx', format: 'cjs', jsx: 'automatic' });
  const module = { exports: {} };
  new Function('require', 'module', 'exports', code)(requerir, module, module.exports);
  return module.exports;
}

const tipo = (v) => (v === null ? 'null' : typeof v);

let real;
let pagina;
before(async () => {
  pagina = installFakePage();
  real = await import('../src/store/index.js');
});
after(() => pagina.quitar());

test('every stand-in of the store offers the whole store interface, and the real store\'s exports in their kind', async () => {
  assert.deepEqual(Object.keys(stores).sort(), ['STORE_ANOTADO', 'STORE_DE_TEXTOS', 'STORE_EN_MEMORIA']);
  // The page's module offers the store's interface, but for the start, which it runs itself.
  const { listen, load, ...delModulo } = INTERFAZ; // eslint-disable-line no-unused-vars
  const faltas = (m) => faltasDeInterfaz({ ...m, listen() {}, load() {} });
  assert.ok(Object.keys(delModulo).length > 10);
  assert.deepEqual(faltas(real), [], 'the page\'s own store');
  for (const [nombre, fuente] of Object.entries(stores)) {
    const falso = await cargar(fuente);
    assert.deepEqual(faltas(falso), [], nombre);
    for (const [clave, valor] of Object.entries(falso)) {
      assert.ok(clave in real, `${nombre}.${clave} is not in the store`);
      // `exportar` is null without the host (as here) and a function with it.
      const tipos = clave === 'exportar' ? ['null', 'function'] : [tipo(real[clave])];
      assert.ok(tipos.includes(tipo(valor)), `${nombre}.${clave}: ${tipo(valor)}, the store's is ${tipos}`);
    }
    for (const clave of Object.keys(real)) assert.ok(clave in falso, `${nombre} lacks the store's ${clave}`);
  }
});

test('the stand-ins answer as the store does: promises where it waits, true where a write is taken', async () => {
  for (const [nombre, fuente] of Object.entries(stores)) {
    const falso = await cargar(fuente);
    for (const clave of ['whenSaved', 'doBackup', 'backupBefore']) {
      assert.ok(real[clave]() instanceof Promise, `the store's ${clave}`);
      assert.equal(await falso[clave](), true, `${nombre}.${clave}`);
    }
    assert.equal(falso.writeRaw('dulce_x', '1'), true, `${nombre}.writeRaw`);
    assert.equal(falso.store.get('dulce_nada', 7), 7, `${nombre}.store.get keeps the default`);
    assert.equal(falso.estado(), real.estado(), `${nombre}: records whole, as the local store's`);
  }
});
