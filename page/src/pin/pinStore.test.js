import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { pinCoincide, esDigesto } from './pinDigest.js';
import { installFakePage } from '../../testing/fakes.js';

// The page's store opens window.localStorage when loaded; give it one before importing.
const pagina = installFakePage();
const guardado = pagina.guardado;
let pinStore;
before(async () => {
  pinStore = await import('./pinStore.js');
});
after(() => pagina.quitar());

/** In-memory "dulce_pin" with a switch to make reads or writes fail. */
function memoria(texto = null, { leeMal = false, escribeMal = false } = {}) {
  const io = {
    texto,
    escrituras: 0,
    leer(clave) {
      assert.equal(clave, 'dulce_pin');
      if (leeMal) throw new Error('SecurityError');
      return io.texto;
    },
    escribir(clave, valor) {
      assert.equal(clave, 'dulce_pin');
      io.escrituras++;
      if (escribeMal) throw new Error('QuotaExceededError');
      io.texto = valor;
      return true;
    },
  };
  return io;
}

const DIGESTO = 'pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==$' + 'A'.repeat(43) + '=';

test('leerPinInicial takes a stored digest or plain PIN, else the default', () => {
  const casos = [
    [null, '8629'],
    ['', '8629'],
    ['123', '8629'],
    ['"2580"', '8629'], // JSON-encoded: not how the PIN is kept
    ['pbkdf2-sha256$roto', '8629'],
    ['0457', '0457'],
    [DIGESTO, DIGESTO],
  ];
  for (const [texto, pin] of casos) assert.equal(pinStore.leerPinInicial(memoria(texto)), pin, String(texto));
  assert.equal(pinStore.leerPinInicial(memoria('0457', { leeMal: true })), '8629');
});

test('once the shop has records, a stored PIN that cannot be read locks instead of offering a new one', async () => {
  const { PIN_ILEGIBLE } = await import('./pinIlegible.js');
  const conRegistros = (texto, hayRegistros = () => true) => Object.assign(memoria(texto), { hayRegistros });
  const casos = [
    ['x', PIN_ILEGIBLE],
    ['123', PIN_ILEGIBLE],
    ['"2580"', PIN_ILEGIBLE],
    ['pbkdf2-sha256$roto', PIN_ILEGIBLE],
    [null, '8629'], // none stored yet: the owner still chooses one
    ['', '8629'],
    ['0457', '0457'],
    [DIGESTO, DIGESTO],
  ];
  for (const [texto, pin] of casos) assert.equal(pinStore.leerPinInicial(conRegistros(texto)), pin, String(texto));
  assert.equal(pinStore.leerPinInicial(conRegistros('x', () => false)), '8629', 'a first start with nothing stored');
  assert.equal(pinStore.leerPinInicial(conRegistros('x', () => {
    throw new Error('ilegible');
  })), PIN_ILEGIBLE, 'when the records cannot be asked, it stays locked');
  assert.equal(await pinStore.migrarPin(PIN_ILEGIBLE, conRegistros('x')), PIN_ILEGIBLE);
});

test('migrarPin replaces a stored plain PIN by its digest once', async () => {
  const io = memoria('0457');
  const enVigor = await pinStore.migrarPin('0457', io);
  assert.ok(esDigesto(enVigor));
  assert.equal(io.texto, enVigor);
  assert.equal(await pinCoincide('0457', enVigor), true);
  assert.equal(await pinCoincide('457', enVigor), false);
  assert.equal(await pinStore.migrarPin(enVigor, io), enVigor);
  assert.equal(io.escrituras, 1);
});

test('migrarPin leaves the default PIN alone when nothing is stored', async () => {
  const io = memoria(null);
  assert.equal(await pinStore.migrarPin('8629', io), '8629');
  assert.equal(io.escrituras, 0);
});

test('migrarPin keeps the digest in memory when the write fails', async () => {
  const io = memoria('2580', { escribeMal: true });
  const enVigor = await pinStore.migrarPin('2580', io);
  assert.ok(esDigesto(enVigor));
  assert.equal(io.texto, '2580');
});

test('guardarPin stores the digest, never the PIN, and returns it', async () => {
  const io = memoria(DIGESTO);
  const enVigor = await pinStore.guardarPin('0457', io);
  assert.equal(io.texto, enVigor);
  assert.ok(esDigesto(enVigor) && !enVigor.includes('0457'));
  assert.equal(await pinCoincide('0457', enVigor), true);
});

test('guardarPin ignores a failed write', async () => {
  const io = memoria(DIGESTO, { escribeMal: true });
  const enVigor = await pinStore.guardarPin('2580', io);
  assert.equal(io.texto, DIGESTO);
  assert.equal(await pinCoincide('2580', enVigor), true);
});

test('by default the PIN goes to local storage as plain text under "dulce_pin"', async () => {
  guardado.set('dulce_pin', '0457');
  assert.equal(pinStore.leerPinInicial(), '0457');
  const enVigor = await pinStore.migrarPin('0457');
  assert.equal(guardado.get('dulce_pin'), enVigor);
  assert.ok(!guardado.get('dulce_pin').startsWith('"'), 'no JSON encoding');
  assert.equal(pinStore.leerPinInicial(), enVigor);
});
