import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  cambiarPinDueno, ERROR_CLAVE_DE_CAJERO, DUENO, ERROR_DESACTIVAR_ABIERTO, ERROR_NOMBRE, ERROR_NOMBRE_LARGO, ERROR_NOMBRE_REPETIDO, ERROR_PIN_DISTINTO, ERROR_PIN_FORMATO,
  agregarCajero, cambiarCajero, elegibles, errorDesactivar, errorNombre, errorPin, leerCajeros, nombreCajero, pinEnUso,
} from './cajeros.js';

const ANA = { id: 1, nombre: 'Ana', pin: 'd-1111', activo: true };
const LUIS = { id: 2, nombre: 'Luis', pin: 'd-2222', activo: false };

test('the cashiers of a stored value, and who may open the drawer', () => {
  const guardado = [ANA, LUIS, { id: 'x', nombre: 'Raro' }, { id: 3, nombre: '  ' }, null, { id: 4, nombre: ' Eva ', pin: 'd' }];
  assert.deepEqual(leerCajeros(guardado).map((c) => [c.id, c.nombre, c.activo]), [[1, 'Ana', true], [2, 'Luis', false], [4, 'Eva', true]]);
  assert.deepEqual(leerCajeros('dañado'), []);
  assert.deepEqual(elegibles(guardado).map((c) => c.nombre), ['Dueño', 'Ana', 'Eva'], 'the owner first; inactive ones left out');
  assert.deepEqual([nombreCajero(guardado, DUENO), nombreCajero(guardado, 2), nombreCajero(guardado, 99)], ['Dueño', 'Luis', '—']);
});

test('a cashier\'s name and PIN, refused beside their fields', () => {
  const nombres = [
    ['Carla', null, null],
    ['', null, ERROR_NOMBRE],
    ['   ', null, ERROR_NOMBRE],
    ['x'.repeat(41), null, ERROR_NOMBRE_LARGO],
    [' ana ', null, ERROR_NOMBRE_REPETIDO],
    ['dueño', null, ERROR_NOMBRE_REPETIDO],
    ['Ana', 1, null], // renaming Ana to herself
  ];
  for (const [nombre, excepto, error] of nombres) assert.equal(errorNombre(nombre, [ANA, LUIS], excepto), error, nombre);
  const pines = [
    ['0457', '0457', null],
    ['457', '457', ERROR_PIN_FORMATO],
    ['12345', '12345', ERROR_PIN_FORMATO],
    ['12a4', '12a4', ERROR_PIN_FORMATO],
    ['0457', '0458', ERROR_PIN_DISTINTO],
  ];
  for (const [pin, rep, error] of pines) assert.equal(errorPin(pin, rep), error, pin);
});

test('a PIN another cashier or the owner uses is in use; the cashier\'s own is not', async () => {
  const coincide = async (pin, digest) => digest === `d-${pin}`;
  const casos = [
    ['1111', null, true],
    ['2222', null, true, 'an inactive cashier keeps their PIN'],
    ['9999', null, true, "the owner's"],
    ['3333', null, false],
    ['1111', 1, false, 'Ana changing hers'],
  ];
  for (const [pin, excepto, enUso] of casos) assert.equal(await pinEnUso(pin, [ANA, LUIS], 'd-9999', coincide, excepto), enUso, pin);
});

test('cashiers are added at the end, changed in place, and not deactivated with their drawer open', () => {
  const lista = [ANA];
  const nueva = agregarCajero(LUIS)(lista);
  assert.deepEqual(nueva, [ANA, LUIS]);
  const cambiada = cambiarCajero(2, { activo: true })(nueva);
  assert.equal(cambiada[0], ANA);
  assert.equal(cambiada[1].activo, true);
  assert.equal(errorDesactivar(1, { id: 50, cajero: 1 }), ERROR_DESACTIVAR_ABIERTO);
  assert.equal(errorDesactivar(1, { id: 50, cajero: 2 }), null);
  assert.equal(errorDesactivar(1, null), null);
});

test('the owner cannot take a cashier\'s PIN, which would open the owner\'s screens to them', async () => {
  const coincide = async (pin, digest) => digest === `d-${pin}`;
  const guardados = [];
  const cambiar = cambiarPinDueno(async (p) => guardados.push(p), [ANA, LUIS], coincide);
  await assert.rejects(cambiar('1111'), (e) => e.mensaje === ERROR_CLAVE_DE_CAJERO);
  await assert.rejects(cambiar('2222'), (e) => e.mensaje === ERROR_CLAVE_DE_CAJERO, 'an inactive cashier\'s too');
  await cambiar('5791');
  assert.deepEqual(guardados, ['5791']);
});
