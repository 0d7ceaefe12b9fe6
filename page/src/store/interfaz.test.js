import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHostStore } from './hostStore.js';
import { createLocalStore } from './localStore.js';
import { ESTADOS, faltasDeInterfaz } from './interfaz.js';
import { fakeHost, fakeStorage } from '../../testing/fakes.js';

test('the host\'s store and the local one offer the one declared interface', () => {
  const host = createHostStore({ bridge: fakeHost() });
  const local = createLocalStore({ storage: fakeStorage() });
  assert.deepEqual(faltasDeInterfaz(host), []);
  assert.deepEqual(faltasDeInterfaz(local), []);
  assert.equal(local.estado(), ESTADOS.COMPLETO, 'the local store reads every value when asked');
  assert.equal(host.estado(), ESTADOS.CARGANDO, 'the host\'s, until it has loaded');
});

test('the interface check names what is missing or of another kind', () => {
  const faltas = faltasDeInterfaz({ hasBridge: 'sí', store: { get() {} }, exportar: 3 });
  assert.ok(faltas.includes('hasBridge: string, no boolean'));
  assert.ok(faltas.includes('store.subscribe falta'));
  assert.ok(faltas.includes('exportar: number, no function|null'));
  assert.ok(faltas.includes('whenSaved: undefined, no function'));
});
