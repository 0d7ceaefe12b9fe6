import { test, after } from 'node:test';
import { installFakePage } from '../../testing/fakes.js';
import assert from 'node:assert/strict';

// The page's store opens window.localStorage when loaded; give it one before importing.
const pagina = installFakePage();
const guardado = pagina.guardado;
after(() => pagina.quitar());

// Each query string loads a fresh copy of the module, which reads the store again.
let copia = 0;
const cargar = () => import(`./bcv.js?copia=${++copia}`);

test('BCV starts from the stored rate', async () => {
  guardado.set('dulce_bcv', '36.5');
  assert.equal((await cargar()).BCV, 36.5);
});

test('BCV starts from 92.47 when the stored rate is absent or unusable', async () => {
  for (const texto of [undefined, 'no json', '0', '-2', '"36.5"', 'null']) {
    if (texto === undefined) guardado.delete('dulce_bcv');
    else guardado.set('dulce_bcv', texto);
    assert.equal((await cargar()).BCV, 92.47, String(texto));
  }
});

test('fijarBCV changes the live value and ignores unusable rates', async () => {
  guardado.set('dulce_bcv', '40');
  const m = await cargar();
  assert.equal(m.fijarBCV(41.25), 41.25);
  assert.equal(m.BCV, 41.25);
  for (const malo of [0, -1, NaN, '50', undefined]) assert.equal(m.fijarBCV(malo), 41.25);
  assert.equal(m.BCV, 41.25);
});
