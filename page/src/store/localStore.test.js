import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createLocalStore } from './localStore.js';
import { ALERT_STORAGE_FULL_NOT_SAVED } from './constants.js';
import { brokenStorage, fakeClock, fakeStorage, fakeWindow } from '../../testing/fakes.js';

const START = new Date(2026, 0, 1, 9, 30, 0).getTime();

function setup({ entries = {}, refuse = [], storage } = {}) {
  const clock = fakeClock(START);
  const st = storage ?? fakeStorage(entries, { refuse });
  const win = fakeWindow();
  const alerts = [];
  const events = [];
  win.addEventListener('zumi-storage-full', (e) => events.push(e));
  const s = createLocalStore({ storage: st, win, now: clock.now, alert: (t) => alerts.push(t) });
  return { s, st, clock, win, alerts, events };
}

describe('reading and writing', () => {
  test('get answers the fallback when the value cannot be had', () => {
    const fb = ['default'];
    const cases = [
      ['missing key', fakeStorage({})],
      ['invalid JSON', fakeStorage({ dulce_x: '{oops' })],
      ['throwing storage', brokenStorage],
      ['no storage at all', null],
    ];
    for (const [name, storage] of cases) {
      const { s } = setup({ storage });
      assert.equal(s.store.get('dulce_x', fb), fb, name);
    }
    assert.deepEqual(setup({ entries: { dulce_x: '{"a":[1,2]}' } }).s.store.get('dulce_x', fb), { a: [1, 2] });
  });

  test('set stores JSON text and replaces an unreadable value; del removes', () => {
    const { s, st } = setup({ entries: { dulce_x: '{oops' } });
    s.store.set('dulce_x', { n: 2 });
    assert.equal(st.map.get('dulce_x'), '{"n":2}');
    assert.deepEqual(s.store.get('dulce_x', null), { n: 2 });
    s.store.del('dulce_x');
    assert.equal(st.map.has('dulce_x'), false);
    assert.doesNotThrow(() => setup({ storage: brokenStorage }).s.store.del('dulce_x'));
  });

  test('raw access leaves the text unencoded and schedules nothing', () => {
    const { s, st, clock } = setup();
    assert.equal(s.writeRaw('dulce_pin', 'salt$hash'), true);
    assert.equal(st.map.get('dulce_pin'), 'salt$hash');
    assert.equal(s.readRaw('dulce_pin'), 'salt$hash');
    assert.equal(clock.pending(), 0);
    const broken = setup({ storage: brokenStorage }).s;
    assert.equal(broken.readRaw('dulce_pin'), null);
    assert.equal(broken.writeRaw('dulce_pin', 'x'), false);
  });

  test('snapshot takes only "dulce_" keys in storage order, and what it got before a failure', () => {
    const { s, st } = setup({ entries: { dulce_b: '1', other: '2', dulce_a: '"a"' } });
    assert.deepEqual(Object.entries(s.snapshotData()), [
      ['dulce_b', '1'],
      ['dulce_a', '"a"'],
    ]);
    const original = st.key;
    st.key = (i) => {
      if (i === 2) throw new Error('gone');
      return original(i);
    };
    assert.deepEqual(s.snapshotData(), { dulce_b: '1' });
  });
});


describe('without the host', () => {
  test('there are no backups, and a refused write raises the event and one honest alert', async () => {
    const { s, st, events, alerts, clock } = setup();
    assert.equal(s.hasBridge, false);
    s.scheduleBackup();
    assert.equal(clock.pending(), 0);
    assert.equal(await s.doBackup(), false);
    assert.deepEqual(await s.backupList(), []);
    assert.equal(await s.restoreBackup('zumi-reposteria-20260101-093000.json'), false);
    st.refuseAll = true;
    s.store.set('dulce_a', 1);
    s.store.set('dulce_b', 2);
    assert.equal(events.length, 2);
    assert.deepEqual(alerts, [ALERT_STORAGE_FULL_NOT_SAVED]);
  });
});

test('without the host a range is read from the list the page holds, newest first, a page at a time', async () => {
  const { rangoDe } = await import('./localStore.js');
  const lista = [{ id: 'a', ts: 50 }, { id: 'b', ts: 10 }, { id: 'c' }, { id: 'd', ts: 50 }, 7, { id: 'e', ts: 90 }];
  const primera = rangoDe(lista, { desde: 10, hasta: 90, limite: 2 });
  assert.deepEqual(primera.items.map((x) => x.id), ['a', 'd']);
  const segunda = rangoDe(lista, { desde: 10, hasta: 90, limite: 2, despues: primera.siguiente });
  assert.deepEqual(segunda, { items: [{ id: 'b', ts: 10 }], siguiente: null });
  assert.deepEqual(rangoDe('dañado'), { items: [], siguiente: null });
});

describe('numbers that count, without the host', () => {
  test('a marked sale is numbered from the store\'s own counter, and the screens are told', () => {
    const { s, st } = setup({ entries: { dulce_numeros: '{"venta":41}' } });
    const dichos = [];
    s.store.subscribe('dulce_ventas', (a) => dichos.push(a));
    const marcada = { id: 1, numerar: 'venta' };
    s.store.set('dulce_ventas', [marcada]);
    assert.equal(st.map.get('dulce_ventas'), '[{"id":1,"nro":42,"serie":"venta"}]');
    assert.equal(st.map.get('dulce_numeros'), '{"venta":42}');
    assert.equal(dichos.length, 1);
    assert.deepEqual(dichos[0]([marcada, { id: 0 }]), [{ id: 1, nro: 42, serie: 'venta' }, { id: 0 }]);
    // Restored from an older file: the counter never goes back.
    s.store.set('dulce_ventas', [{ id: 2, numerar: 'venta' }]);
    assert.equal(JSON.parse(st.map.get('dulce_ventas'))[0].nro, 43);
  });

  test('a list that cannot be stored still keeps its number used', () => {
    const { s, st, alerts } = setup({ refuse: ['dulce_ventas'] });
    s.store.set('dulce_ventas', [{ id: 1, numerar: 'venta' }]);
    assert.equal(st.map.get('dulce_numeros'), '{"venta":1}');
    assert.equal(alerts.length, 1);
  });
});
