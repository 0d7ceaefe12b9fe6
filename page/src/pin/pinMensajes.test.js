import { test } from 'node:test';
import assert from 'node:assert/strict';
import { MENSAJES_CAMBIAR, MENSAJES_CREAR, motivoRechazo } from './pinMensajes.js';

const OBVIO_CREAR = 'Elige una clave menos obvia (no 8629, 0000 ni números repetidos).';
const OBVIO_CAMBIAR = 'Esa clave es muy fácil de adivinar. Evita 8629, 0000 o números repetidos.';
const FORMATO = 'La clave debe tener de 4 a 6 números.';
const DISTINTO = 'Las dos claves no coinciden.';

test('each form reports the first broken rule in its own words', () => {
  const casos = [
    // [nuevo, repetido, creation form, change form]
    ['123', '123', FORMATO, FORMATO],
    ['1234567', '1234567', FORMATO, FORMATO],
    ['', '', FORMATO, FORMATO],
    ['0000', '0000', OBVIO_CREAR, OBVIO_CAMBIAR],
    ['8629', '8629', OBVIO_CREAR, OBVIO_CAMBIAR],
    ['777777', '777777', OBVIO_CREAR, OBVIO_CAMBIAR],
    // an obvious first field outranks a mismatch
    ['0000', '1111', OBVIO_CREAR, OBVIO_CAMBIAR],
    // a short first field outranks everything
    ['12', '0000', FORMATO, FORMATO],
    ['4821', '4822', DISTINTO, DISTINTO],
  ];
  for (const [nuevo, repetido, crear, cambiar] of casos) {
    assert.equal(motivoRechazo(nuevo, repetido, MENSAJES_CREAR), crear, `crear ${nuevo}/${repetido}`);
    assert.equal(motivoRechazo(nuevo, repetido, MENSAJES_CAMBIAR), cambiar, `cambiar ${nuevo}/${repetido}`);
  }
});

test('a sound PIN, leading zero included, is accepted by both forms', () => {
  for (const pin of ['0457', '4821', '93017', '640215']) {
    assert.equal(motivoRechazo(pin, pin, MENSAJES_CREAR), null, pin);
    assert.equal(motivoRechazo(pin, pin, MENSAJES_CAMBIAR), null, pin);
  }
});
