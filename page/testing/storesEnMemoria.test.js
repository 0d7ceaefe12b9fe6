import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { transform } from 'esbuild';
import { installFakePage } from './fakes.js';
import * as stores from './storesEnMemoria.js';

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

test('every stand-in of the store offers only what the real store offers, in the same kind', async () => {
  assert.deepEqual(Object.keys(stores).sort(), ['STORE_ANOTADO', 'STORE_DE_TEXTOS', 'STORE_EN_MEMORIA']);
  for (const [nombre, fuente] of Object.entries(stores)) {
    const falso = await cargar(fuente);
    for (const [clave, valor] of Object.entries(falso)) {
      assert.ok(clave in real, `${nombre}.${clave} is not in the store`);
      // `exportar` is null without the host (as here) and a function with it.
      const tipos = clave === 'exportar' ? ['null', 'function'] : [tipo(real[clave])];
      assert.ok(tipos.includes(tipo(valor)), `${nombre}.${clave}: ${tipo(valor)}, the store's is ${tipos}`);
    }
    for (const [metodo, valor] of Object.entries(falso.store ?? {})) {
      assert.equal(typeof real.store[metodo], 'function', `${nombre}.store.${metodo} is not a method of the store`);
      assert.equal(typeof valor, 'function', `${nombre}.store.${metodo}`);
    }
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
  }
});
