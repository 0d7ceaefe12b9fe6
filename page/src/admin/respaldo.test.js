import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  RESPALDO_KEYS, BORRAR_KEYS, CLAVES_CAJA, crearRespaldo, leerRespaldo, preguntaRestaurar, escribirImportacion, borrarNegocio, conPinDigerido,
  AVISO_PIN_OMITIDO,
} from './respaldo.js';
import { digerirPinPlano } from '../pin/pinArchivo.js';
import { pinCoincide } from '../pin/pinDigest.js';

// A store as the page holds it: decoded values, and the PIN as its raw text.
function almacen(valores, pin = null) {
  const mapa = new Map(Object.entries(valores));
  return {
    leer: (k, fallback) => (mapa.has(k) ? mapa.get(k) : fallback),
    leerTexto: (k) => (k === 'dulce_pin' ? pin : null),
  };
}

// A digest text of the stored form: 16 bytes of salt, 32 of hash.
const DIGESTO = 'pbkdf2-sha256$600000$c2FsdHNhbHRzYWx0c2FsdA==$MDEyMzQ1Njc4OTAxMjM0NTY3ODkwMTIzNDU2Nzg5MDE=';
// 21:00 on 13 December in New York (UTC−5 then): already the 14th in UTC.
const NOCHE = Date.UTC(2026, 11, 14, 2, 0, 0, 123);

test('the lists of keys', () => {
  assert.equal(RESPALDO_KEYS.length, 19);
  assert.equal(RESPALDO_KEYS[0], 'dulce_perfil');
  assert.equal(RESPALDO_KEYS[14], 'dulce_pin');
  assert.deepEqual(RESPALDO_KEYS.slice(15), [...CLAVES_CAJA], 'the cash drawer after the keys the export always carried');
  assert.equal(BORRAR_KEYS.length, 9);
  assert.ok(BORRAR_KEYS.every((k) => RESPALDO_KEYS.includes(k)));
});

test('the export file: member order, one-space indentation, the PIN as text, only stored keys', () => {
  // Given in another order, with a key of no export and a null value.
  const { leer, leerTexto } = almacen(
    {
      dulce_theme: 'light',
      dulce_ventas: [{ id: 1, total: 5, items: [] }],
      dulce_perfil: { nombre: 'Dulce', logo: '' },
      dulce_cierres: [],
      dulce_finanzas: {},
      dulce_gastos: null,
      dulce_prueba: 'fuera',
    },
    DIGESTO,
  );
  const { nombre, texto } = crearRespaldo(NOCHE, leer, leerTexto);
  assert.equal(nombre, 'ZUMI-reposteria-respaldo-2026-12-14.json');
  assert.equal(
    texto,
    [
      '{',
      ' "app": "zumi-reposteria",',
      ' "v": 1,',
      ' "fecha": "2026-12-14T02:00:00.123Z",',
      ' "data": {',
      '  "dulce_perfil": {',
      '   "nombre": "Dulce",',
      '   "logo": ""',
      '  },',
      '  "dulce_ventas": [',
      '   {',
      '    "id": 1,',
      '    "total": 5,',
      '    "items": []',
      '   }',
      '  ],',
      '  "dulce_finanzas": {},',
      '  "dulce_cierres": [],',
      '  "dulce_theme": "light",',
      `  "dulce_pin": "${DIGESTO}"`,
      ' }',
      '}',
    ].join('\n'),
  );

  // The rate as a number when stored; left out, like the PIN, when not.
  const solo = JSON.parse(crearRespaldo(NOCHE, almacen({ dulce_bcv: 92.47 }).leer, () => null).texto);
  assert.deepEqual(solo.data, { dulce_bcv: 92.47 });
  // A PIN stored as digits stays a text.
  assert.deepEqual(JSON.parse(crearRespaldo(NOCHE, almacen({}).leer, () => '0457').texto).data, { dulce_pin: '0457' });
});

test('an export read back: its date, and the writes in the file order', () => {
  const { texto } = crearRespaldo(NOCHE, almacen({ dulce_ventas: [1], dulce_bcv: 40 }, DIGESTO).leer, () => DIGESTO);
  const r = leerRespaldo(texto);
  assert.equal(preguntaRestaurar(r.fecha), 'Esto reemplaza los datos actuales por los del respaldo del 13/12/2026. Antes se guarda una copia de los datos actuales, en Copias automáticas → «Antes de importar». ¿Continuar?');
  assert.deepEqual(r.pasos, [
    { key: 'dulce_ventas', valor: [1] },
    { key: 'dulce_bcv', valor: 40 },
    { key: 'dulce_pin', texto: DIGESTO },
  ]);

  const raro = leerRespaldo(JSON.stringify({
    app: 'zumi-reposteria',
    data: {
      otra: 1, dulce_nueva: { a: 1 }, dulce_gastos: null, dulce_pin: 4321, dulce_theme: 'dark', constructor: 2, dulce_x: false,
    },
  }));
  assert.deepEqual(raro.pasos, [
    { key: 'dulce_nueva', valor: { a: 1 } },
    { key: 'dulce_pin', texto: '4321' },
    { key: 'dulce_theme', valor: 'dark' },
    { key: 'dulce_x', valor: false },
  ]);
  assert.deepEqual(leerRespaldo('{"app":"zumi-reposteria","data":{"dulce_pin":null,"dulce_ings":[]}}').pasos,
    [{ key: 'dulce_ings', valor: [] }], 'a null PIN is skipped');
  assert.deepEqual(leerRespaldo('{"app":"zumi-reposteria","data":{"dulce_pin":{"x":1}}}').pasos, [], 'an object is no PIN');

  for (const fecha of [undefined, 'ayer', null, {}]) {
    assert.equal(preguntaRestaurar(fecha),
      'Esto reemplaza los datos actuales por los del respaldo (sin fecha). Antes se guarda una copia de los datos actuales, en Copias automáticas → «Antes de importar». ¿Continuar?');
  }
  assert.match(preguntaRestaurar('2026-01-05T15:00:00.000Z'), /del 5\/1\/2026\./);
});

test('files that are not an export are refused', () => {
  const backupAutomatico = JSON.stringify({ app: 'varazivede', ver: 1, ts: 1, data: { dulce_ventas: '[]' } });
  const valido = crearRespaldo(NOCHE, almacen({ dulce_ventas: [{ id: 1 }] }).leer, () => null).texto;
  for (const texto of [
    valido.slice(0, valido.length - 20), // cut short
    'hola, no soy JSON',
    '',
    backupAutomatico,
    '[{"app":"zumi-reposteria","data":{}}]',
    '{"app":"zumi-reposteria"}',
    '{"app":"zumi-reposteria","data":null}',
    '{"app":"zumi-reposteria","data":0}',
    '{"app":"zumi-reposteria","data":""}',
    '{"app":"zumi-reposteria","data":false}',
    '{"app":"zumi-reposteria","data":"dulce_ventas"}',
    '{"app":"zumi-reposteria","data":[1,2]}',
    '{"app":"otra","data":{"dulce_ventas":[]}}',
    'null',
    '42',
    `[${'1,'.repeat(2_000_000)}1]`, // many megabytes of something else
    // Read, but nested too deep to be stored as JSON text again.
    `{"app":"zumi-reposteria","data":{"dulce_ventas":${'['.repeat(200_000)}${']'.repeat(200_000)}}}`,
    // Deeper than the host's records take: the store would refuse it after the question.
    `{"app":"zumi-reposteria","data":{"dulce_ventas":[{"x":${'['.repeat(1000)}${']'.repeat(1000)}}]}}`,
  ]) {
    assert.equal(leerRespaldo(texto), null, texto.slice(0, 60));
  }
  assert.deepEqual(leerRespaldo('{"app":"zumi-reposteria","data":{}}').pasos, [], 'an empty data imports nothing, validly');
});

test('a long history is read whole', () => {
  const ventas = Array.from({ length: 100_000 }, (_, i) => ({ id: i, ts: i, total: 1.5, items: [{ name: 'Galleta', qty: 1 }] }));
  const { texto } = crearRespaldo(NOCHE, almacen({ dulce_ventas: ventas }).leer, () => null);
  const [paso] = leerRespaldo(texto).pasos;
  assert.equal(paso.valor.length, 100_000);
  assert.deepEqual(paso.valor[99_999], ventas[99_999]);
});

function storeFalso({ rechaza = () => false } = {}) {
  const hecho = [];
  let turno = [];
  return {
    hecho,
    turnos: [],
    set(key, valor) { turno.push(['set', key, valor]); },
    writeRaw(key, texto) { turno.push(['raw', key, texto]); },
    del(key) { turno.push(['del', key]); },
    async whenSaved() {
      const t = turno;
      turno = [];
      this.turnos.push(t.map(([, k]) => k));
      if (rechaza(t)) return false;
      hecho.push(...t);
      return true;
    },
    async doBackup() { return true; },
  };
}

test('an import takes the PIN only as a valid digest or a plain 4–6-digit PIN; anything else is skipped and said', () => {
  const casos = [
    // the file's dulce_pin, the PIN step (null: none), whether the skip is said
    [DIGESTO, DIGESTO, false],
    ['4821', '4821', false],
    ['048213', '048213', false],
    [4821, '4821', false],
    [undefined, null, false],
    [null, null, false],
    ['x', null, true],
    ['', null, true],
    ['123', null, true],
    ['1234567', null, true],
    ['12a4', null, true],
    [' 4821', null, true],
    [482.1, null, true],
    [true, null, true],
    [{ x: 1 }, null, true],
    ['pbkdf2-sha256$600000$c2FsdA==$ZGlnZXN0bw==', null, true], // a digest of the wrong size
    ['pbkdf2$600000$c2FsdA==$ZGlnZXN0bw==', null, true],
  ];
  for (const [pin, texto, dicho] of casos) {
    const data = { dulce_theme: 'dark' };
    if (pin !== undefined) data.dulce_pin = pin;
    const r = leerRespaldo(JSON.stringify({ app: 'zumi-reposteria', data }));
    const paso = r.pasos.find((p) => p.key === 'dulce_pin');
    assert.equal(paso ? paso.texto : null, texto, JSON.stringify(pin));
    assert.equal(r.pinOmitido, dicho, JSON.stringify(pin));
    assert.deepEqual(r.pasos.find((p) => p.key === 'dulce_theme'), { key: 'dulce_theme', valor: 'dark' }, 'the rest is taken');
  }
  assert.match(AVISO_PIN_OMITIDO, /PIN/);
});

test('a plain PIN is digested before it is stored; one that cannot be digested is skipped and said', async () => {
  const pasos = [{ key: 'dulce_ventas', valor: [1] }, { key: 'dulce_pin', texto: '4821' }];
  const hecho = await conPinDigerido(pasos, (pin) => digerirPinPlano(pin, 1));
  assert.deepEqual(hecho.pasos[0], pasos[0]);
  const digesto = hecho.pasos[1].texto;
  assert.match(digesto, /^pbkdf2-sha256\$1\$/);
  assert.ok(!digesto.includes('4821'));
  assert.equal(await pinCoincide('4821', digesto), true, 'the owner opens with the same PIN');
  assert.equal(hecho.pinOmitido, false);

  const conDigesto = [{ key: 'dulce_pin', texto: DIGESTO }];
  assert.deepEqual(await conPinDigerido(conDigesto, () => assert.fail('a digest is taken as it is')), { pasos: conDigesto, pinOmitido: false });
  assert.deepEqual(await conPinDigerido(pasos, async () => null), { pasos: [pasos[0]], pinOmitido: true });
  assert.deepEqual(await conPinDigerido([pasos[0]], async () => null), { pasos: [pasos[0]], pinOmitido: false });
});

test('an import writes every member in one turn; a refused turn is retried member by member', async () => {
  const pasos = [{ key: 'dulce_ventas', valor: [1] }, { key: 'dulce_pin', texto: DIGESTO }, { key: 'dulce_bcv', valor: 40 }];
  const bien = storeFalso();
  assert.equal(await escribirImportacion(pasos, bien), true);
  assert.deepEqual(bien.turnos, [['dulce_ventas', 'dulce_pin', 'dulce_bcv']]);
  assert.deepEqual(bien.hecho, [['set', 'dulce_ventas', [1]], ['raw', 'dulce_pin', DIGESTO], ['set', 'dulce_bcv', 40]]);

  // The sales do not fit: the rest is still stored.
  const lleno = storeFalso({ rechaza: (t) => t.some(([, k]) => k === 'dulce_ventas') });
  assert.equal(await escribirImportacion(pasos, lleno), false);
  assert.deepEqual(lleno.turnos, [['dulce_ventas', 'dulce_pin', 'dulce_bcv'], ['dulce_ventas'], ['dulce_pin'], ['dulce_bcv']]);
  assert.deepEqual(lleno.hecho, [['raw', 'dulce_pin', DIGESTO], ['set', 'dulce_bcv', 40]]);
});

test('the reset erases its keys in one turn', async () => {
  const io = storeFalso();
  assert.equal(await borrarNegocio(io), true);
  assert.deepEqual(io.turnos, [[...BORRAR_KEYS]]);
  assert.deepEqual(io.hecho.map(([op]) => op), Array(BORRAR_KEYS.length).fill('del'));
});

test('a file from before the cash drawer imports as a shop with no cashiers and no shifts', async () => {
  const viejo = leerRespaldo(JSON.stringify({ app: 'zumi-reposteria', v: 1, data: { dulce_ventas: [1] } }));
  assert.deepEqual(viejo.sinCaja, [
    { key: 'dulce_cajacfg', valor: { turnos: false } },
    { key: 'dulce_cajeros', valor: [] },
    { key: 'dulce_turnos', valor: [] },
    { key: 'dulce_movcaja', valor: [] },
  ]);
  const nuevo = leerRespaldo(JSON.stringify({ app: 'zumi-reposteria', v: 1,
    data: { dulce_cajeros: [{ id: 1, nombre: 'Ana' }], dulce_cajacfg: { turnos: true }, dulce_turnos: [], dulce_movcaja: null } }));
  assert.deepEqual(nuevo.sinCaja, [], 'a null member is skipped, as every other');
  assert.deepEqual(nuevo.pasos.map((p) => p.key), ['dulce_cajeros', 'dulce_cajacfg', 'dulce_turnos']);
  const io = storeFalso();
  assert.equal(await escribirImportacion(viejo.pasos, io, viejo.sinCaja), true);
  assert.deepEqual(io.turnos, [[...CLAVES_CAJA, 'dulce_ventas']], 'written in the same turn as the file');
});

test('the host is asked for the same file the page would build: members, order, PIN key and name', async () => {
  const { pedidoRespaldo } = await import('./respaldo.js');
  const now = Date.UTC(2026, 11, 14, 1, 2, 3, 4);
  const pedido = pedidoRespaldo(now);
  assert.deepEqual(pedido, {
    app: 'zumi-reposteria', v: 1, fecha: '2026-12-14T01:02:03.004Z', claves: [...RESPALDO_KEYS], pin: 'dulce_pin',
    nombre: crearRespaldo(now, () => undefined, () => null).nombre,
  });
});
