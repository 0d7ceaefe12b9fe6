import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createHostStore } from './hostStore.js';
import {
  ALERT_LOAD_FAILED,
  ALERT_STORAGE_FULL_BACKED_UP,
  ALERT_STORAGE_FULL_NOT_SAVED,
} from './constants.js';
import { fakeClock, fakeHost, fakeStorage, fakeWindow, newestBackup, settle } from '../../testing/fakes.js';

async function setup(hostOptions = {}, { oldEntries } = {}) {
  const host = fakeHost(hostOptions);
  const clock = fakeClock(new Date(2026, 11, 15, 9, 30).getTime());
  const win = fakeWindow();
  const alerts = [];
  let reloads = 0;
  const oldStorage = oldEntries ? fakeStorage(oldEntries) : null;
  const s = createHostStore({
    bridge: host,
    oldStorage,
    win,
    now: clock.now,
    setTimeout: clock.setTimeout,
    clearTimeout: clock.clearTimeout,
    queueMicrotask: (fn) => queueMicrotask(fn),
    alert: (t) => alerts.push(t),
    reload: () => reloads++,
  });
  const loaded = await s.load();
  return { s, host, clock, win, alerts, oldStorage, loaded, reloads: () => reloads };
}

// The window of the long lists for the setup's clock (15 December 2026).
const VENTANA = { desde: new Date(2025, 11, 1).getTime(), claves: ['dulce_ventas', 'dulce_devoluciones', 'dulce_gastos', 'dulce_turnos', 'dulce_movcaja'] };
// Where the first part of a load may start: this month (Inicio's).
const PRIMERO = new Date(2026, 11, 1).getTime();

const sale = (id) => ({ id, total: 10 + id, items: [{ n: 'Torta 🎂 "Tres leches"', q: 1 }] });

describe('loading', () => {
  test('every value is in memory after the load, read synchronously', async () => {
    const { s, host } = await setup({ stored: { dulce_ventas: [sale(2), sale(1)], dulce_theme: 'light' } });
    host.db().set('dulce_pin', { text: 'pbkdf2-sha256$600000$c2Fs$aGFzaA==' });
    assert.deepEqual(s.store.get('dulce_ventas', []), [sale(2), sale(1)]);
    assert.equal(s.store.get('dulce_theme', 'dark'), 'light');
    assert.equal(s.store.get('dulce_nada', 'defecto'), 'defecto');
    assert.equal(host.count('store_load'), 1);
    const again = await setup({ stored: {} });
    again.host.db().set('dulce_pin', { text: 'pbkdf2-sha256$1$x$y' });
    await again.s.load();
    assert.equal(again.s.readRaw('dulce_pin'), 'pbkdf2-sha256$1$x$y');
    assert.equal(again.s.store.get('dulce_pin', 'x'), 'x', 'a text that is not JSON reads as the default');
  });

  test('one damaged value costs only that value', async () => {
    const { s, host } = await setup({ stored: { dulce_theme: 'light' } });
    host.db().set('dulce_ventas', { items: ['{"id":1}', '{"id":'], json: true });
    await s.load();
    assert.equal(s.store.get('dulce_theme', 'dark'), 'light');
    assert.deepEqual(s.store.get('dulce_ventas', ['defecto']), ['defecto']);
    assert.deepEqual(host.args('store_load').at(-1), { separado: true, ventana: { ...VENTANA, primero: PRIMERO } });
  });

  test('a value nested too deep to be written back reads as its default and never stops saving', async () => {
    const { s, host, alerts } = await setup({ stored: { dulce_theme: 'light' } });
    const hondo = `{"id":1,"x":${'['.repeat(60000)}${']'.repeat(60000)}}`;
    host.db().set('dulce_productos', { items: [hondo], json: true });
    host.db().set('dulce_nota', { text: `{"x":${'['.repeat(60000)}${']'.repeat(60000)}}`, json: true });
    await s.load();
    assert.deepEqual(s.store.get('dulce_productos', ['defecto']), ['defecto']);
    assert.equal(s.store.get('dulce_nota', 'defecto'), 'defecto');
    // A sale lowers a product's stock: both keys are written in one turn.
    s.store.set('dulce_productos', [{ id: 1, stock: 2 }]);
    s.store.set('dulce_ventas', [sale(1)]);
    s.store.set('dulce_nota', 'nueva');
    await s.whenSaved();
    assert.deepEqual(alerts, []);
    assert.equal(host.text('dulce_productos'), '[{"id":1,"stock":2}]');
    assert.equal(host.text('dulce_ventas'), JSON.stringify([sale(1)]));
    assert.equal(host.text('dulce_nota'), '"nueva"');
  });

  test('a value that cannot be written as JSON fails alone', async () => {
    const { s, host, alerts } = await setup({ stored: {} });
    const ciclo = { id: 1 };
    ciclo.yo = ciclo;
    s.store.set('dulce_raro', ciclo);
    s.store.set('dulce_ventas', [sale(1)]);
    await s.whenSaved();
    assert.equal(host.text('dulce_ventas'), JSON.stringify([sale(1)]));
    assert.equal(host.text('dulce_raro'), null);
    await settle();
    assert.equal(alerts.length, 1, 'the value that could not be stored is still told');
  });

  test('the first start of this version says nothing of a records file it never had', async () => {
    const { s } = await setup({ migrado: false, aviso: '⚠️ No se encontró el archivo de datos' }, { oldEntries: { dulce_theme: '"light"' } });
    assert.equal(s.takeNotice(), null);
    assert.equal(s.store.get('dulce_theme', 'dark'), 'light');
    const later = await setup({ migrado: false, aviso: '⚠️ No se encontró el archivo de datos' }, { oldEntries: {} });
    assert.equal(later.s.takeNotice(), '⚠️ No se encontró el archivo de datos');
  });

  test('the old local storage moves in once, and only then leaves', async () => {
    const old = { dulce_ventas: '[{"id":1}]', dulce_pin: 'pbkdf2-sha256$1$x$y', otra: 'ajena' };
    const first = await setup({ migrado: false }, { oldEntries: old });
    assert.deepEqual(first.host.args('store_import'), [{ entries: { dulce_ventas: '[{"id":1}]', dulce_pin: 'pbkdf2-sha256$1$x$y' } }]);
    assert.deepEqual(first.s.store.get('dulce_ventas', []), [{ id: 1 }]);
    assert.deepEqual([...first.oldStorage.map.keys()], ['otra']);

    // A records file started again from a backup has not moved the old storage yet: the
    // owner's message survives the second load.
    const recovered = await setup({ migrado: false, aviso: 'El archivo estaba dañado' });
    assert.equal(recovered.s.takeNotice(), 'El archivo estaba dañado');
    assert.equal(recovered.s.takeNotice(), null);

    // Moved already (a crash came before the old copy was removed): removed, not moved again.
    const second = await setup({ stored: { dulce_ventas: [{ id: 2 }] } }, { oldEntries: { dulce_ventas: '[]' } });
    assert.equal(second.host.count('store_import'), 0);
    assert.deepEqual(second.s.store.get('dulce_ventas', []), [{ id: 2 }]);
    assert.equal(second.oldStorage.map.size, 0);

    // A move that fails keeps the old copy for the next start.
    const host = fakeHost({ migrado: false });
    host.invoke = ((inner) => (cmd, args) => (cmd === 'store_import' ? Promise.reject('lleno') : inner(cmd, args)))(host.invoke);
    const oldStorage = fakeStorage(old);
    const s = createHostStore({ bridge: host, oldStorage, queueMicrotask });
    assert.equal(await s.load(), false);
    assert.equal(oldStorage.map.size, 3);
  });

  test('a load that fails leaves the store read-only, so defaults never replace the records', async () => {
    const { s, host, loaded } = await setup({ stored: { dulce_theme: 'light' } }, {});
    assert.ok(loaded);
    host.failLoads = 2;
    const broken = createHostStore({ bridge: host, queueMicrotask });
    assert.equal(await broken.load(), false);
    assert.equal(broken.takeNotice(), ALERT_LOAD_FAILED);
    broken.store.set('dulce_theme', 'dark');
    await settle();
    assert.equal(host.count('store_apply'), 0);
    assert.equal(host.text('dulce_theme'), '"light"');
    assert.equal(s.takeNotice(), null);
  });

  test('a host without usable records says why: that reason is the notice, and nothing is written', async () => {
    const { host } = await setup({ stored: { dulce_theme: 'light' } }, {});
    const porQue = '⚠️ El archivo de datos de la tienda está dañado (…) y no se pudo reemplazar';
    host.invoke = ((inner) => (cmd, args) => (cmd === 'store_load' ? Promise.resolve(JSON.stringify({ fallo: porQue })) : inner(cmd, args)))(host.invoke);
    const sinDatos = createHostStore({ bridge: host, queueMicrotask });
    assert.equal(await sinDatos.load(), false);
    assert.equal(sinDatos.takeNotice(), porQue);
    sinDatos.store.set('dulce_theme', 'dark');
    await settle();
    assert.equal(host.count('store_apply'), 0);
    assert.equal(host.text('dulce_theme'), '"light"');
  });
});

describe('writing changes', () => {
  test('a sale added to a long list sends that one sale, and the stored text stays exact', async () => {
    const ventas = Array.from({ length: 1000 }, (_, i) => sale(1000 - i));
    const { s, host } = await setup({ stored: { dulce_ventas: ventas } });
    let list = s.store.get('dulce_ventas', []);
    s.store.set('dulce_ventas', (list = [sale(1001), ...list]));
    await settle();
    const [{ ops }] = host.args('store_apply');
    assert.deepEqual(ops, [
      { op: 'splice', k: 'dulce_ventas', at: 0, del: 0, keep: 1000, items: [JSON.stringify(sale(1001))], desde: VENTANA.desde },
    ]);

    // Returned, removed, added at the end: each is a change of its own records only.
    const steps = [
      (l) => l.map((v, i) => (i === 500 ? { ...v, devuelta: true } : v)),
      (l) => l.filter((_, i) => i !== 10),
      (l) => [...l, sale(0)],
      (l) => [sale(2000), sale(2001), ...l.slice(3)],
    ];
    for (const step of steps) {
      s.store.set('dulce_ventas', (list = step(list)));
      await settle();
      const last = host.args('store_apply').at(-1).ops[0];
      assert.ok(last.items.length <= 2, 'only the changed records are sent');
      assert.equal(host.text('dulce_ventas'), JSON.stringify(list));
    }
  });

  test('the writes of one turn go together, in order; a later turn goes in a later call', async () => {
    const { s, host } = await setup({ stored: { dulce_productos: [{ id: 1, stock: 5 }], dulce_ventas: [] } });
    s.store.set('dulce_productos', [{ id: 1, stock: 4 }]);
    s.store.set('dulce_ventas', [sale(1)]);
    await settle();
    s.store.set('dulce_theme', 'light');
    s.store.del('dulce_productos');
    await settle();
    const calls = host.args('store_apply').map(({ ops }) => ops.map((o) => `${o.op} ${o.k}`));
    assert.deepEqual(calls, [['splice dulce_productos', 'splice dulce_ventas'], ['set dulce_theme', 'remove dulce_productos']]);
    assert.equal(host.text('dulce_productos'), null);
  });

  test('whenSaved resolves once what was written is stored, or says it was not', async () => {
    const { s, host } = await setup({ stored: { dulce_ventas: [] } });
    s.store.set('dulce_ventas', [sale(1)]);
    s.writeRaw('dulce_pin', 'pbkdf2-sha256$1$x$y');
    assert.equal(await s.whenSaved(), true);
    assert.equal(host.text('dulce_pin'), 'pbkdf2-sha256$1$x$y');
    host.refuse = true;
    s.store.del('dulce_ventas');
    assert.equal(await s.whenSaved(), false);
  });

  test('unchanged values send nothing but still schedule a backup', async () => {
    const { s, host, clock, win } = await setup({ stored: { dulce_ventas: [sale(1)], dulce_theme: 'dark' } });
    s.store.set('dulce_ventas', s.store.get('dulce_ventas', []));
    s.store.set('dulce_theme', s.store.get('dulce_theme', 'x'));
    await settle();
    assert.equal(host.count('store_apply'), 0);
    clock.advance(4000);
    await settle();
    assert.equal(host.count('store_backup'), 1);
    // Only the host knows whether the records changed in this run: it is asked to write
    // nothing if not, so a start that changed nothing adds no copy.
    assert.deepEqual(host.args('store_backup'), [{ siHayCambios: true }]);
    s.listen();
    win.dispatchEvent(new Event('beforeunload'));
    await s.doBackup();
    assert.deepEqual(host.args('store_backup').slice(1), [{ siHayCambios: true }, {}], '"Respaldar ahora" always writes one');
  });

  test('a burst of writes gives one backup, four seconds after the last one was stored', async () => {
    const { s, host, clock } = await setup();
    for (let i = 0; i < 3; i++) {
      s.store.set('dulce_theme', i % 2 ? 'dark' : 'light');
      await settle();
      clock.advance(3000);
    }
    assert.equal(host.count('store_backup'), 0);
    clock.advance(1000);
    await settle();
    assert.equal(host.count('store_backup'), 1);
  });
});

describe('numbers given by the host', () => {
  test('the numbered sale takes the marked one\'s place everywhere, with no new write, and the screens are told', async () => {
    const { s, host } = await setup({ stored: { dulce_ventas: [{ ...sale(1), nro: 1, serie: 'venta' }] } });
    const dichos = [];
    let pantalla = s.store.get('dulce_ventas', []);
    s.store.subscribe('dulce_ventas', (actualizar) => dichos.push((pantalla = actualizar(pantalla))));
    const marcada = { ...sale(2), numerar: 'venta' };
    host.cuentas.set('venta', 1);
    s.store.set('dulce_ventas', (pantalla = [marcada, ...pantalla]));
    assert.equal(await s.whenSaved(), true);
    const esperada = { id: 2, total: 12, items: sale(2).items, nro: 2, serie: 'venta' };
    assert.deepEqual(s.store.get('dulce_ventas', [])[0], esperada);
    assert.equal(dichos.length, 1);
    assert.deepEqual(pantalla[0], esperada);
    assert.equal(host.text('dulce_ventas'), JSON.stringify(pantalla), 'the page holds what the host stored');
    // The screen writes back what it was told: nothing is sent.
    s.store.set('dulce_ventas', pantalla);
    await s.whenSaved();
    assert.equal(host.count('store_apply'), 1);
    // The next change is a change of what the database holds.
    s.store.set('dulce_ventas', [{ ...pantalla[0], devuelta: true }, ...pantalla.slice(1)]);
    await s.whenSaved();
    assert.deepEqual(host.args('store_apply').at(-1).ops[0].items, [JSON.stringify({ ...esperada, devuelta: true })]);
  });

  test('a copy of the marked sale made while its number was on the way takes the same number', async () => {
    const { s, host } = await setup({ stored: { dulce_ventas: [], dulce_devoluciones: [] } });
    const marcada = { ...sale(5), numerar: 'venta' };
    s.store.set('dulce_ventas', [marcada]);
    await settle();
    // Returned before the answer came: the copy still carries the mark.
    s.store.set('dulce_ventas', [{ ...marcada, devuelta: true }]);
    s.store.set('dulce_devoluciones', [{ id: 9, ventaId: 5, numerar: 'devolucion' }]);
    assert.equal(await s.whenSaved(), true);
    assert.deepEqual(JSON.parse(host.text('dulce_ventas')), [{ ...sale(5), devuelta: true, nro: 1, serie: 'venta' }]);
    assert.deepEqual(JSON.parse(host.text('dulce_devoluciones')), [{ id: 9, ventaId: 5, nro: 1, serie: 'devolucion' }]);
    assert.equal(host.cuentas.get('venta'), 1, 'one number for the sale, never two');
  });

  test('a refused change gives no number and tells no screen', async () => {
    const { s, host } = await setup({ stored: { dulce_ventas: [] } });
    const dichos = [];
    s.store.subscribe('dulce_ventas', (a) => dichos.push(a));
    host.refuse = true;
    s.store.set('dulce_ventas', [{ ...sale(1), numerar: 'venta' }]);
    assert.equal(await s.whenSaved(), false);
    assert.deepEqual(dichos, []);
    assert.equal(s.store.get('dulce_ventas', [])[0].numerar, 'venta');
    host.refuse = false;
    s.store.set('dulce_ventas', s.store.get('dulce_ventas', []).slice());
    assert.equal(await s.whenSaved(), true);
    assert.equal(dichos.length, 1, 'numbered once stored');
    await settle();
  });
});

describe('when the database refuses writes', () => {
  test('one alert that tells the truth about the backup, whatever fails after', async () => {
    for (const [failBackups, expected] of [[false, ALERT_STORAGE_FULL_BACKED_UP], [true, ALERT_STORAGE_FULL_NOT_SAVED]]) {
      const { s, host, alerts } = await setup({ stored: { dulce_ventas: [] } });
      host.refuse = true;
      host.failBackups = failBackups;
      s.store.set('dulce_ventas', [sale(1)]);
      await settle();
      s.store.set('dulce_theme', 'light');
      await settle();
      assert.deepEqual(alerts, [expected]);
    }
  });

  test('every value that could not be stored rides in every later backup until it is stored', async () => {
    const { s, host, clock } = await setup({ stored: { dulce_productos: [{ id: 1, stock: 5 }], dulce_ventas: [] } });
    host.refuse = true;
    // A sale lowers the stock and adds the sale: two values refused in the same second.
    s.store.set('dulce_productos', [{ id: 1, stock: 4 }]);
    s.store.set('dulce_ventas', [sale(1)]);
    await settle();
    assert.equal(newestBackup(host).dulce_productos, '[{"id":1,"stock":4}]');
    assert.equal(newestBackup(host).dulce_ventas, JSON.stringify([sale(1)]));
    s.store.set('dulce_theme', 'light');
    await settle();
    assert.equal(newestBackup(host).dulce_ventas, JSON.stringify([sale(1)]), 'a later failure still carries the sale');

    host.refuse = false;
    s.store.set('dulce_ventas', [sale(2), sale(1)]);
    await settle();
    // The refused list is sent whole once there is room again.
    assert.equal(host.args('store_apply').at(-1).ops[0].op, 'list');
    assert.equal(host.text('dulce_ventas'), JSON.stringify([sale(2), sale(1)]));
    clock.advance(4000);
    await settle();
    assert.equal(newestBackup(host).dulce_productos, '[{"id":1,"stock":4}]', 'still unsaved, still carried');
    assert.equal(host.text('dulce_productos'), '[{"id":1,"stock":5}]');
  });
});

describe('restoring a backup', () => {
  const file = JSON.stringify({ app: 'varazivede', ver: 1, ts: 0, data: { dulce_theme: '"light"', dulce_ventas: '[{"id":9}]' } });

  test('replaces the records and reloads; nothing of the old page is written after', async () => {
    const { s, host, reloads } = await setup({ stored: { dulce_theme: 'dark' }, files: { 'zumi-reposteria-1.json': file } });
    s.store.set('dulce_theme', 'dark2');
    const restored = s.restoreBackup('zumi-reposteria-1.json');
    assert.equal(await restored, true);
    await settle();
    assert.equal(reloads(), 1);
    assert.equal(host.text('dulce_theme'), '"light"');
    assert.equal(host.text('dulce_ventas'), '[{"id":9}]');
  });

  test('a plain PIN in the backup reaches the host only as the digest made of it', async () => {
    const digesto = 'pbkdf2-sha256$1$c2FsdHNhbHRzYWx0c2FsdA==$MDEyMzQ1Njc4OTAxMjM0NTY3ODkwMTIzNDU2Nzg5MDE=';
    const vieja = JSON.stringify({ app: 'varazivede', ver: 1, ts: 0, data: { dulce_theme: '"light"', dulce_pin: '4821' } });
    const files = { 'zumi-reposteria-1.json': vieja, 'zumi-reposteria-2.json': file };
    const { s, host } = await setup({ stored: { dulce_theme: 'dark' }, files });
    const vistos = [];
    const digerir = async (pin) => {
      vistos.push(pin);
      return pin === '4821' ? digesto : null;
    };
    assert.equal(await s.restoreBackup('zumi-reposteria-1.json', digerir), true);
    assert.deepEqual(host.args('store_restore').at(-1), { name: 'zumi-reposteria-1.json', pin: digesto });
    assert.equal(host.text('dulce_pin'), digesto);
    assert.equal(host.text('dulce_theme'), '"light"');

    // A file without a PIN, or whose PIN cannot be digested, goes without one: the host leaves a plain PIN out.
    assert.equal(await s.restoreBackup('zumi-reposteria-2.json', digerir), true);
    assert.deepEqual(host.args('store_restore').at(-1), { name: 'zumi-reposteria-2.json' });
    assert.equal(await s.restoreBackup('zumi-reposteria-1.json', async () => null), true);
    assert.deepEqual(host.args('store_restore').at(-1), { name: 'zumi-reposteria-1.json' });
    assert.deepEqual(vistos, ['4821'], 'only a PIN the file holds is handed over');
  });

  test('a restore point is never read by the page: it holds no plain PIN', async () => {
    const { s, host } = await setup({ stored: { dulce_theme: 'dark' }, files: { 'zumi-reposteria-3.json.zz': file } });
    const vistos = [];
    assert.equal(await s.restoreBackup('zumi-reposteria-3.json.zz', async (pin) => vistos.push(pin)), true);
    assert.deepEqual(host.args('backup_read'), []);
    assert.deepEqual(host.args('store_restore').at(-1), { name: 'zumi-reposteria-3.json.zz' });
    assert.deepEqual(vistos, []);
    assert.equal(host.text('dulce_theme'), '"light"');
  });

  test('a restore that cannot be written changes nothing and says so', async () => {
    const { s, host, reloads } = await setup({ stored: { dulce_theme: 'dark' }, files: { 'zumi-reposteria-1.json': file } });
    host.refuse = true;
    assert.equal(await s.restoreBackup('zumi-reposteria-1.json'), false);
    assert.equal(await s.restoreBackup('no-existe.json'), false);
    assert.equal(reloads(), 0);
    assert.equal(host.text('dulce_theme'), '"dark"');
    host.refuse = false;
    s.store.set('dulce_theme', 'light');
    await settle();
    assert.equal(host.text('dulce_theme'), '"light"', 'writing goes on after a failed restore');
  });
});

describe('the working window of the long lists', () => {
  // Around the setup's clock (15 December 2026); the window starts on 1 December 2025.
  const at = (y, m, d) => new Date(y, m, d, 12).getTime();
  const hoy = { id: 'hoy', ts: at(2026, 11, 15) };
  const anioPasado = { id: 'anio', ts: at(2025, 11, 1) - 12 * 3600e3 + 12 * 3600e3 };
  const viejo = { id: 'viejo', ts: at(2023, 5, 1) };
  const sinTs = { id: 'sin' };
  const stored = () => ({ dulce_ventas: [hoy, viejo, anioPasado, sinTs], dulce_gastos: [viejo], dulce_productos: [viejo] });

  test('only the window is loaded; other keys whole', async () => {
    const { s } = await setup({ stored: stored() });
    assert.deepEqual(s.store.get('dulce_ventas', null), [hoy, anioPasado, sinTs]);
    assert.deepEqual(s.store.get('dulce_gastos', null), []);
    assert.deepEqual(s.store.get('dulce_productos', null), [viejo]);
  });

  test('changes reach the window only; older elements stay where they are', async () => {
    const { s, host } = await setup({ stored: stored() });
    const nueva = { id: 'nueva', ts: at(2026, 11, 15) + 1 };
    s.store.set('dulce_ventas', [nueva, ...s.store.get('dulce_ventas', [])]);
    await settle();
    assert.equal(host.text('dulce_ventas'), JSON.stringify([nueva, hoy, viejo, anioPasado, sinTs]));
    s.store.set('dulce_ventas', [nueva]);
    s.store.del('dulce_gastos');
    await settle();
    assert.equal(host.text('dulce_ventas'), JSON.stringify([nueva, viejo]));
    assert.equal(host.text('dulce_gastos'), JSON.stringify([viejo]), 'a removal drops the window only');
  });

  test('an import and the reset say so, and replace the whole list', async () => {
    const { s, host } = await setup({ stored: stored() });
    s.store.setWhole('dulce_ventas', [sinTs]);
    s.store.delWhole('dulce_gastos');
    await settle();
    assert.equal(host.text('dulce_ventas'), JSON.stringify([sinTs]));
    assert.equal(host.text('dulce_gastos'), null);
    const [{ ops }] = host.args('store_apply');
    assert.ok(ops.every((op) => op.desde === undefined));
  });

  test('a refused sale rides in backups with the older elements, and is stored once there is room', async () => {
    const { s, host } = await setup({ stored: stored() });
    host.refuse = true;
    const nueva = { id: 'nueva', ts: at(2026, 11, 15) + 1 };
    s.store.set('dulce_ventas', [nueva, ...s.store.get('dulce_ventas', [])]);
    await settle();
    assert.equal(newestBackup(host).dulce_ventas, JSON.stringify([nueva, hoy, anioPasado, sinTs, viejo]));
    host.refuse = false;
    s.store.set('dulce_ventas', [nueva, hoy]);
    await settle();
    assert.equal(host.args('store_apply').at(-1).ops[0].op, 'list');
    assert.equal(host.text('dulce_ventas'), JSON.stringify([nueva, hoy, viejo]));
  });

  // The setup's clock is in December 2026: `hoy` is this month's, `anioPasado` the window's first day.
  // Stored newest first, as a shop stores them: the front of the window is this month's.
  const storedParte = () => ({ dulce_ventas: [hoy, sinTs, viejo, anioPasado], dulce_gastos: [viejo], dulce_productos: [viejo] });
  const parte = (mas = {}) => setup({ stored: storedParte(), parcialDesde: 1, ...mas });

  test('many months in the window: the front first, taking changes at once; the rest joins it whole', async () => {
    const { s, host } = await parte();
    assert.deepEqual(host.args('store_load')[0].ventana, { ...VENTANA, primero: PRIMERO });
    assert.equal(s.estado(), 'parte');
    assert.equal(s.desdeEnMemoria(), PRIMERO);
    assert.deepEqual(s.store.get('dulce_ventas', null), [hoy, sinTs]);
    const avisados = [];
    s.store.subscribe('dulce_ventas', () => avisados.push(s.store.get('dulce_ventas', null)));
    const estados = [];
    s.onEstado((e) => estados.push(e));

    // A sale rung up from the first part is written at once, to the first part only.
    const nueva = { id: 'nueva', ts: at(2026, 11, 15) + 1 };
    s.store.set('dulce_ventas', [nueva, ...s.store.get('dulce_ventas', [])]);
    assert.equal(await s.whenSaved(), true);
    const [{ ops }] = host.args('store_apply');
    assert.equal(ops[0].op, 'splice');
    assert.equal(typeof ops[0].corte, 'string');
    assert.equal(host.text('dulce_ventas'), JSON.stringify([nueva, hoy, sinTs, viejo, anioPasado]));

    assert.equal(await s.completar(), 'completo');
    assert.deepEqual(host.args('store_load')[1].ventana, { ...VENTANA, cortes: { dulce_ventas: ops[0].corte } });
    assert.deepEqual(s.store.get('dulce_ventas', null), [nueva, hoy, sinTs, anioPasado]);
    assert.deepEqual(avisados, [[nueva, hoy, sinTs, anioPasado]], 'the screens hear of it once');
    assert.deepEqual(estados, ['completo']);
    assert.equal(s.desdeEnMemoria(), VENTANA.desde);
    // What the screens write back of it is what is stored: nothing to send.
    s.store.set('dulce_ventas', s.store.get('dulce_ventas', null));
    await s.whenSaved();
    assert.equal(host.count('store_apply'), 1);
    const otra = { id: 'otra', ts: at(2026, 11, 15) + 2 };
    s.store.set('dulce_ventas', [otra, ...s.store.get('dulce_ventas', [])]);
    await s.whenSaved();
    assert.equal(host.args('store_apply').at(-1).ops[0].corte, undefined, 'the whole window from now on');
    assert.equal(host.text('dulce_ventas'), JSON.stringify([otra, nueva, hoy, sinTs, viejo, anioPasado]));
    assert.equal(host.count('store_load'), 2);
  });

  test('a change typed while the rest comes in is joined to it and kept once', async () => {
    const { s, host } = await parte();
    let soltar;
    const inner = host.invoke;
    host.invoke = (cmd, args) => (cmd === 'store_load' ? new Promise((ok) => { soltar = () => ok(inner(cmd, args)); }) : inner(cmd, args));
    const llega = s.completar();
    const nueva = { id: 'nueva', ts: at(2026, 11, 15) + 1 };
    s.store.set('dulce_ventas', [nueva, ...s.store.get('dulce_ventas', [])]);
    await settle();
    soltar();
    // Another, not yet sent when the rest arrives.
    const tarde = { id: 'tarde', ts: at(2026, 11, 15) + 2 };
    s.store.set('dulce_ventas', [tarde, ...s.store.get('dulce_ventas', [])]);
    assert.equal(await llega, 'completo');
    assert.deepEqual(s.store.get('dulce_ventas', null), [tarde, nueva, hoy, sinTs, anioPasado]);
    assert.equal(await s.whenSaved(), true);
    assert.equal(host.text('dulce_ventas'), JSON.stringify([tarde, nueva, hoy, sinTs, viejo, anioPasado]));
  });

  test('a few months in the window come whole at once', async () => {
    const { s, host } = await setup({ stored: stored(), parcialDesde: 2 });
    assert.equal(s.estado(), 'completo');
    assert.equal(await s.completar(), 'completo');
    assert.equal(host.count('store_load'), 1);
    assert.deepEqual(s.store.get('dulce_ventas', null), [hoy, anioPasado, sinTs]);
  });

  test('when the rest cannot be read, the first part stays and nothing more is written', async () => {
    const { s, host } = await parte();
    host.failLoads = 2; // the text and the key-by-key retry
    assert.equal(await s.completar(), 'soloLectura');
    assert.equal(s.takeNotice(), ALERT_LOAD_FAILED);
    assert.deepEqual(s.store.get('dulce_ventas', null), [hoy, sinTs]);
    assert.equal(s.desdeEnMemoria(), PRIMERO, 'the months before stay missing');
    s.store.set('dulce_ventas', []);
    await settle();
    assert.equal(host.count('store_apply'), 0);
    assert.equal(host.text('dulce_ventas'), JSON.stringify([hoy, sinTs, viejo, anioPasado]));
  });

  test('a change from the first part refused for want of room is told once the rest is in, with its backup', async () => {
    const { s, host, alerts } = await parte();
    host.refuse = true;
    const nueva = { id: 'nueva', ts: at(2026, 11, 15) + 1 };
    s.store.set('dulce_ventas', [nueva, ...s.store.get('dulce_ventas', [])]);
    assert.equal(await s.whenSaved(), false);
    await settle();
    assert.deepEqual(alerts, [], 'not yet: the rest tells why');
    assert.equal(host.count('store_backup'), 0, 'no backup of a part');
    host.refuse = false;
    assert.equal(await s.completar(), 'completo');
    await settle();
    assert.deepEqual(alerts, [ALERT_STORAGE_FULL_BACKED_UP]);
    assert.equal(newestBackup(host).dulce_ventas, JSON.stringify([nueva, hoy, sinTs, anioPasado, viejo]));
  });

  test('a file the check fails after the first part: the new records whole, and what was typed refused and told', async () => {
    const reemplazada = '⚠️ … La app empezó desde la copia automática más reciente …';
    const { s, host, alerts } = await parte();
    host.reemplazada = true;
    host.aviso = reemplazada;
    const nueva = { id: 'nueva', ts: at(2026, 11, 15) + 1 };
    s.store.set('dulce_ventas', [nueva, ...s.store.get('dulce_ventas', [])]);
    assert.equal(await s.whenSaved(), false);
    assert.equal(await s.completar(), 'reemplazado');
    assert.equal(s.estado(), 'completo');
    assert.deepEqual(s.store.get('dulce_ventas', null), [hoy, sinTs, anioPasado], 'the records as the host now holds them');
    const aviso = s.takeNotice();
    assert.ok(aviso.startsWith(reemplazada));
    assert.match(aviso, /no se guardó/);
    await settle();
    assert.deepEqual(alerts, [], 'no storage alarm: the disk was never full');
    s.store.set('dulce_ventas', [nueva, ...s.store.get('dulce_ventas', [])]);
    assert.equal(await s.whenSaved(), true);
    assert.equal(host.text('dulce_ventas'), JSON.stringify([nueva, hoy, sinTs, viejo, anioPasado]));
  });

  test('a file the check fails and nothing replaces: nothing of it stays, and why', async () => {
    const porQue = '⚠️ El archivo de datos de la tienda está dañado (…) y no se pudo reemplazar';
    const { s, host } = await parte();
    const inner = host.invoke;
    host.invoke = (cmd, args) => (cmd === 'store_load' ? Promise.resolve(JSON.stringify({ fallo: porQue })) : inner(cmd, args));
    assert.equal(await s.completar(), 'soloLectura');
    assert.equal(s.takeNotice(), porQue);
    assert.deepEqual(s.store.get('dulce_ventas', ['defecto']), ['defecto'], 'nothing of the damaged file stays');
    s.store.set('dulce_ventas', []);
    await settle();
    assert.equal(host.count('store_apply'), 0);
  });

  test('a restore waits for the rest; one that fails goes back to the state it came from', async () => {
    const file = JSON.stringify({ app: 'varazivede', ver: 1, ts: 0, data: { dulce_theme: '"light"' } });
    const { s, host } = await parte({ files: { 'zumi-reposteria-1.json': file } });
    host.refuse = true;
    assert.equal(await s.restoreBackup('zumi-reposteria-1.json'), false);
    assert.equal(host.count('store_load'), 2, 'the rest came in first');
    assert.equal(s.estado(), 'completo');

    const soloLectura = await parte({ files: { 'zumi-reposteria-1.json': file } });
    soloLectura.host.failLoads = 2;
    assert.equal(await soloLectura.s.completar(), 'soloLectura');
    soloLectura.host.refuse = true;
    assert.equal(await soloLectura.s.restoreBackup('zumi-reposteria-1.json'), false);
    assert.equal(soloLectura.s.estado(), 'soloLectura', 'records that could not be read stay unwritten');
    soloLectura.s.store.set('dulce_theme', 'x');
    await settle();
    assert.equal(soloLectura.host.count('store_apply'), 0);
  });

  test('older elements are read by range, newest first, a page at a time', async () => {
    const { s } = await setup({ stored: stored() });
    const first = await s.store.range('dulce_ventas', { hasta: at(2026, 0, 1), limite: 1 });
    assert.deepEqual(first.items, [anioPasado]);
    const second = await s.store.range('dulce_ventas', { hasta: at(2026, 0, 1), limite: 1, despues: first.siguiente });
    assert.deepEqual(second, { items: [viejo], siguiente: null });
  });

  test('the export is asked of the host, with what the records could not keep', async () => {
    const { s, host } = await setup({ stored: stored() });
    host.refuse = true;
    s.store.set('dulce_theme', 'light');
    await settle();
    host.refuse = false;
    const pedido = { app: 'zumi-reposteria', v: 1, fecha: 'f', claves: ['dulce_theme'], pin: 'dulce_pin', nombre: 'n.json' };
    s.store.set('dulce_bcv', 95);
    assert.equal(await s.exportar(pedido), true);
    const args = host.args('store_export').at(-1);
    assert.deepEqual(args, { ...pedido, overrides: { dulce_theme: '"light"' } });
    assert.equal(host.text('dulce_bcv'), '95', 'what was written before is stored first');
    host.exportTarget = null;
    assert.equal(await s.exportar(pedido), false);
  });
});
