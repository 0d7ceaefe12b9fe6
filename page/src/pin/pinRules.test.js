import { test } from 'node:test';
import assert from 'node:assert/strict';
import { validarNuevoPin, esPinPlano, soloDigitos, PINES_OBVIOS } from './pinRules.js';

test('validarNuevoPin reports the first rule broken', () => {
  const casos = [
    // format comes first
    ['123', '123', 'formato'],
    ['1234567', '1234567', 'formato'],
    ['12a4', '12a4', 'formato'],
    ['', '', 'formato'],
    [' 2580', ' 2580', 'formato'],
    ['٢٥٨٠', '٢٥٨٠', 'formato'], // digits of another script are not decimal digits here
    [undefined, undefined, 'formato'],
    [2580, 2580, 'formato'],
    // then obvious PINs, before any mismatch
    ['0000', '0000', 'obvio'],
    ['777777', '777777', 'obvio'],
    ['11111', '11112', 'obvio'],
    ['8629', '8629', 'obvio'],
    ['1234', '9999', 'obvio'],
    ['12345', '12345', 'obvio'],
    ['123456', '123456', 'obvio'],
    ['4321', '4321', 'obvio'],
    ['54321', '54321', 'obvio'],
    ['654321', '654321', 'obvio'],
    // then the repeated entry
    ['2580', '2581', 'distinto'],
    ['0457', '457', 'distinto'],
    ['2580', undefined, 'distinto'],
    // accepted
    ['2580', '2580', null],
    ['0457', '0457', null],
    ['2345', '2345', null], // only the listed runs count as obvious
    ['918273', '918273', null],
  ];
  for (const [nuevo, repetido, fallo] of casos) {
    assert.equal(validarNuevoPin(nuevo, repetido), fallo, `${nuevo} / ${repetido}`);
  }
});

test('the obvious list holds the default, 0000 and three runs each way', () => {
  assert.deepEqual(
    [...PINES_OBVIOS].sort(),
    ['0000', '1234', '12345', '123456', '4321', '54321', '654321', '8629'].sort(),
  );
});

test('esPinPlano accepts text of 4 to 6 digits only', () => {
  for (const t of ['0000', '0457', '123456']) assert.equal(esPinPlano(t), true, t);
  for (const t of ['123', '1234567', '12 34', 'pbkdf2-sha256$1$a$b', 1234, null]) {
    assert.equal(esPinPlano(t), false, String(t));
  }
});

test('soloDigitos drops everything but decimal digits', () => {
  const casos = [
    ['12a3-4', '1234'],
    ['0457', '0457'],
    ['abc', ''],
    ['', ''],
    [null, ''],
    [undefined, ''],
    ['١٢٣', ''],
  ];
  for (const [t, r] of casos) assert.equal(soloDigitos(t), r, String(t));
});
