import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createStore } from './createStore.js';
import { ALERT_STORAGE_FULL_BACKED_UP, ALERT_STORAGE_FULL_NOT_SAVED } from './constants.js';
import { brokenStorage, fakeBridge, fakeClock, fakeStorage, fakeWindow, settle } from './fakes.js';

const START = new Date(2026, 0, 1, 9, 30, 0).getTime();

function setup({ entries = {}, refuse = [], files = {}, bridgeOpts = {}, noBridge = false, storage } = {}) {
  const clock = fakeClock(START);
  const st = storage ?? fakeStorage(entries, { refuse });
  const bridge = noBridge ? null : fakeBridge(files, bridgeOpts);
  const win = fakeWindow();
  const alerts = [];
  const events = [];
  let reloads = 0;
  win.addEventListener('zumi-storage-full', (e) => events.push(e));
  const s = createStore({
    storage: st,
    bridge,
    win,
    now: clock.now,
    setTimeout: clock.setTimeout,
    clearTimeout: clock.clearTimeout,
    alert: (t) => alerts.push(t),
    reload: () => reloads++,
  });
  return { s, st, bridge, clock, win, alerts, events, reloads: () => reloads };
}

const writtenData = (bridge, i = -1) => JSON.parse(bridge.calls.filter(([c]) => c === 'backup_write').at(i)[1].contents).data;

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

describe('automatic backups', () => {
  test('a burst of writes gives one backup 4 s after the last write', async () => {
    const { s, bridge, clock } = setup();
    for (let i = 0; i < 4; i++) {
      s.store.set('dulce_ventas', [i]);
      clock.advance(1000);
    }
    clock.advance(2999); // 3999 ms after the last write
    await settle();
    assert.equal(bridge.count('backup_write'), 0);
    clock.advance(1);
    await settle();
    assert.equal(bridge.count('backup_write'), 1);
    assert.deepEqual(writtenData(bridge), { dulce_ventas: '[3]' });
    assert.equal(clock.pending(), 0);
  });

  test('the file is named by the local time and holds the whole snapshot', async () => {
    const { s, bridge } = setup({ entries: { dulce_pin: 'salt$hash', dulce_theme: '"dark"', x: '1' } });
    assert.equal(s.backupStamp(), '20260101-093000');
    assert.equal(await s.doBackup(), true);
    const [, args] = bridge.calls[0];
    assert.equal(args.name, 'zumi-reposteria-20260101-093000.json');
    assert.equal(
      args.contents,
      `{"app":"varazivede","ver":1,"ts":${START},"data":{"dulce_pin":"salt$hash","dulce_theme":"\\"dark\\""}}`,
    );
  });

  test('twenty backups at different seconds leave the fifteen newest; foreign files survive', async () => {
    const foreign = { 'notas.txt': 'x', 'zumi-export.json': '{}' };
    const { s, bridge, clock } = setup({ files: foreign });
    const names = [];
    for (let i = 0; i < 20; i++) {
      assert.equal(await s.doBackup(), true);
      names.push(bridge.calls.filter(([c]) => c === 'backup_write').at(-1)[1].name);
      clock.advance(1000);
    }
    await settle();
    assert.deepEqual([...bridge.folder.keys()].sort(), [...names.slice(5), ...Object.keys(foreign)].sort());
  });

  test('doBackup answers false on a failed or throwing write or listing, and never rejects', async () => {
    const cases = [
      ['write rejects', { fail: ['backup_write'] }],
      ['write throws', { throwing: ['backup_write'] }],
      ['list rejects', { fail: ['backup_list'] }],
      ['list throws', { throwing: ['backup_list'] }],
    ];
    for (const [name, bridgeOpts] of cases) {
      const { s } = setup({ bridgeOpts });
      assert.equal(await s.doBackup(), false, name);
    }
  });

  test('failed deletions are ignored and raise no unhandled rejection', async () => {
    const files = Object.fromEntries(
      Array.from({ length: 16 }, (_, i) => [`zumi-reposteria-20250101-0000${String(i).padStart(2, '0')}.json`, '{}']),
    );
    const unhandled = [];
    const onUnhandled = (r) => unhandled.push(r);
    process.on('unhandledRejection', onUnhandled);
    try {
      for (const mode of ['fail', 'throwing']) {
        const { s, bridge } = setup({ files, bridgeOpts: { [mode]: ['backup_delete'] } });
        assert.equal(await s.doBackup(), true, mode);
        await settle();
        assert.equal(bridge.count('backup_delete'), 2, mode);
      }
      await settle();
      assert.deepEqual(unhandled, []);
    } finally {
      process.off('unhandledRejection', onUnhandled);
    }
  });

  test('without a bridge nothing is scheduled and doBackup answers false', async () => {
    const { s, clock } = setup({ noBridge: true });
    assert.equal(s.hasBridge, false);
    s.store.set('dulce_x', 1);
    s.scheduleBackup();
    assert.equal(clock.pending(), 0);
    assert.equal(await s.doBackup(), false);
    assert.deepEqual(await s.backupList(), []);
    assert.equal(await s.restoreBackup('zumi-reposteria-20260101-093000.json'), false);
  });

  test('page hidden schedules a backup; unloading makes one at once, once per unload', async () => {
    const { s, bridge, clock, win } = setup();
    s.listen();
    win.document.visibilityState = 'visible';
    win.document.dispatchEvent(new Event('visibilitychange'));
    assert.equal(clock.pending(), 0);
    win.document.visibilityState = 'hidden';
    win.document.dispatchEvent(new Event('visibilitychange'));
    assert.equal(clock.pending(), 1);

    win.dispatchEvent(new Event('beforeunload'));
    win.dispatchEvent(new Event('pagehide'));
    await settle();
    assert.equal(bridge.count('backup_write'), 1);
    assert.equal(clock.pending(), 1, 'an immediate backup leaves the scheduled one armed');
  });

  test('backup list for the widget: own names newest first; null when listing fails', async () => {
    const files = {
      'zumi-reposteria-20260101-093000.json': '{}',
      'zumi-reposteria-20260102-093000.json': '{}',
      'otro.json': '{}',
    };
    assert.deepEqual(await setup({ files }).s.backupList(), [
      'zumi-reposteria-20260102-093000.json',
      'zumi-reposteria-20260101-093000.json',
    ]);
    assert.equal(await setup({ files, bridgeOpts: { fail: ['backup_list'] } }).s.backupList(), null);
  });
});

describe('storage-full alarm', () => {
  test('with the bridge: immediate backup carrying the new text, event each time, one alert', async () => {
    const { s, st, bridge, clock, events, alerts } = setup({
      entries: { dulce_ventas: '[1]', dulce_theme: '"dark"' },
      refuse: ['dulce_ventas'],
    });
    s.listen();
    s.store.set('dulce_ventas', [1, 2]);
    s.store.set('dulce_ventas', [1, 2, 3]);
    await settle();
    assert.equal(st.map.get('dulce_ventas'), '[1]', 'storage keeps the old text');
    assert.equal(bridge.count('backup_write'), 2);
    assert.deepEqual(Object.entries(writtenData(bridge)), [
      ['dulce_ventas', '[1,2,3]'],
      ['dulce_theme', '"dark"'],
    ]);
    assert.equal(events.length, 2);
    assert.deepEqual(alerts, [ALERT_STORAGE_FULL_BACKED_UP]);
    assert.equal(clock.pending(), 0, 'a failed write schedules nothing');
  });

  test('a new key that fails still reaches the backup', async () => {
    const { s, bridge } = setup({ refuse: ['dulce_cierres'] });
    s.store.set('dulce_cierres', []);
    await settle();
    assert.deepEqual(writtenData(bridge), { dulce_cierres: '[]' });
  });

  test('without the bridge: the event still fires and an honest alert shows once', () => {
    const { s, st, events, alerts } = setup({ noBridge: true });
    st.refuseAll = true;
    s.listen();
    s.store.set('dulce_a', 1);
    s.store.set('dulce_b', 2);
    assert.equal(events.length, 2);
    assert.deepEqual(alerts, [ALERT_STORAGE_FULL_NOT_SAVED]);
  });
});

describe('restore', () => {
  const NAME = 'zumi-reposteria-20260101-093000.json';
  const file = (data) => JSON.stringify({ app: 'varazivede', ver: 1, ts: 1, data });

  test('writes only "dulce_" text members, keeps keys the backup lacks, then reloads', async () => {
    const { s, st, clock, reloads } = setup({
      entries: { dulce_ventas: '[9]', dulce_cierres: '[{"id":7}]', otra: 'x' },
      files: { [NAME]: file({ dulce_ventas: '[1]', dulce_nuevo: '"n"', dulce_obj: { a: 1 }, otra: 'y', dulce_pin: '1234' }) },
    });
    assert.equal(await s.restoreBackup(NAME), true);
    assert.deepEqual(Object.fromEntries(st.map), {
      dulce_ventas: '[1]',
      dulce_cierres: '[{"id":7}]',
      otra: 'x',
      dulce_nuevo: '"n"',
      dulce_pin: '1234',
    });
    assert.equal(reloads(), 1);
    assert.equal(clock.pending(), 0, 'restoring schedules no backup');
  });

  test('a backup without data restores nothing and still reloads', async () => {
    const { s, st, reloads } = setup({
      entries: { dulce_x: '1' },
      files: { [NAME]: '{"app":"varazivede","ver":1,"ts":1}' },
    });
    assert.equal(await s.restoreBackup(NAME), true);
    assert.deepEqual(Object.fromEntries(st.map), { dulce_x: '1' });
    assert.equal(reloads(), 1);
  });

  test('a member that cannot be stored is skipped and the others still are', async () => {
    const { s, st, reloads } = setup({
      refuse: ['dulce_fotos'],
      files: { [NAME]: file({ dulce_a: '1', dulce_fotos: '"big"', dulce_b: '2' }) },
    });
    assert.equal(await s.restoreBackup(NAME), true);
    assert.deepEqual(Object.fromEntries(st.map), { dulce_a: '1', dulce_b: '2' });
    assert.equal(reloads(), 1);
  });

  test('an unreadable or invalid file changes nothing and does not reload', async () => {
    const cases = [
      ['missing file', {}, {}],
      ['read throws', { [NAME]: file({ dulce_x: '2' }) }, { throwing: ['backup_read'] }],
      ['invalid JSON', { [NAME]: '{"data":{"dulce_x":"2"' }, {}],
      ['JSON but not an object', { [NAME]: '[{"data":{"dulce_x":"2"}}]' }, {}],
    ];
    for (const [name, files, bridgeOpts] of cases) {
      const { s, st, reloads } = setup({ entries: { dulce_x: '1' }, files, bridgeOpts });
      assert.equal(await s.restoreBackup(NAME), false, name);
      assert.deepEqual(Object.fromEntries(st.map), { dulce_x: '1' }, name);
      assert.equal(reloads(), 0, name);
    }
  });
});
