import { test } from 'node:test';
import assert from 'node:assert/strict';
import { pbkdf2Sync } from 'node:crypto';
import { digerirPin, pinCoincide, pinNoElegido, esDigesto, leerDigesto, PIN_ITERACIONES } from './pinDigest.js';
import { PIN_ILEGIBLE } from './pinIlegible.js';

// Most cases use a low count to keep the suite quick; the count travels in the text.
const RAPIDO = 1000;

test('digerirPin writes label, count, 16-byte salt and 32-byte hash', async () => {
  const d = await digerirPin('0457');
  assert.match(d, new RegExp(`^pbkdf2-sha256\\$${PIN_ITERACIONES}\\$[A-Za-z0-9+/]{22}==\\$[A-Za-z0-9+/]{43}=$`));
  assert.equal(await pinCoincide('0457', d), true);
  assert.equal(await pinCoincide('457', d), false);
});

test('each digest has its own salt and never contains the PIN', async () => {
  const a = await digerirPin('2580', RAPIDO);
  const b = await digerirPin('2580', RAPIDO);
  assert.notEqual(a, b);
  assert.ok(!a.includes('2580'));
});

test('the digest is standard PBKDF2-SHA-256 of the PIN text', async () => {
  const sal = Buffer.from('000102030405060708090a0b0c0d0e0f', 'hex');
  const hash = pbkdf2Sync('0457', sal, RAPIDO, 32, 'sha256');
  const guardado = `pbkdf2-sha256$${RAPIDO}$${sal.toString('base64')}$${hash.toString('base64')}`;
  assert.equal(await pinCoincide('0457', guardado), true);
  const mio = leerDigesto(await digerirPin('0457', RAPIDO));
  assert.deepEqual(
    Buffer.from(mio.hash),
    pbkdf2Sync('0457', Buffer.from(mio.sal), RAPIDO, 32, 'sha256'),
  );
});

test('pinCoincide matches the typed text exactly', async () => {
  const d = await digerirPin('0457', RAPIDO);
  const casos = [
    ['0457', true],
    ['457', false],
    ['04570', false],
    [' 0457', false],
    ['0457 ', false],
    ['', false],
    [457, false],
    [undefined, false],
  ];
  for (const [texto, r] of casos) assert.equal(await pinCoincide(texto, d), r, String(texto));
});

test('pinCoincide against a plain PIN in force compares the text', async () => {
  const casos = [
    ['8629', '8629', true],
    ['0457', '0457', true],
    ['457', '0457', false],
    ['8628', '8629', false],
    ['', '8629', false],
  ];
  for (const [texto, pin, r] of casos) assert.equal(await pinCoincide(texto, pin), r, `${texto} vs ${pin}`);
});

test('pinCoincide with an unreadable PIN in force is false, never a failure', async () => {
  const bueno = await digerirPin('2580', RAPIDO);
  const [etq, n, sal, hash] = bueno.split('$');
  const malos = [
    null,
    undefined,
    '',
    '123',
    'pbkdf2-sha256',
    `${etq}$${n}$${sal}`,
    `${etq}$${n}$${sal}$${hash}$extra`,
    `sha1$${n}$${sal}$${hash}`,
    `${etq}$abc$${sal}$${hash}`,
    `${etq}$0$${sal}$${hash}`,
    `${etq}$-5$${sal}$${hash}`,
    `${etq}$99999999999$${sal}$${hash}`, // would freeze the page
    `${etq}$${n}$!!!$${hash}`,
    `${etq}$${n}$${sal}$${hash.slice(0, 20)}`,
    `${etq}$${n}$$${hash}`,
    { toString: () => bueno },
  ];
  for (const m of malos) {
    assert.equal(esDigesto(m), false, String(m));
    assert.equal(await pinCoincide('2580', m), false, String(m));
  }
});

test('a digest text is never a plain PIN of 4 to 6 digits', async () => {
  assert.equal(esDigesto(await digerirPin('1234', RAPIDO)), true);
  for (const t of ['1234', '0457', '123456']) assert.equal(esDigesto(t), false);
});

test('pinNoElegido is true only for the default PIN, plain or digested', async () => {
  const casos = [
    ['8629', true],
    [await digerirPin('8629', RAPIDO), true],
    ['2580', false],
    [await digerirPin('2580', RAPIDO), false],
    ['pbkdf2-sha256$roto', true], // unreadable: let the owner choose a new one
  ];
  for (const [pin, r] of casos) assert.equal(await pinNoElegido(pin), r, pin);
});

test('an unreadable PIN held for a shop with records is never "not chosen" and nothing opens with it', async () => {
  assert.equal(await pinNoElegido(PIN_ILEGIBLE), false);
  for (const tecleado of ['8629', '[object Object]', '', 'x']) assert.equal(await pinCoincide(tecleado, PIN_ILEGIBLE), false, tecleado);
});
