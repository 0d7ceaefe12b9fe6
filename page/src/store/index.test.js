import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fakeWindow } from '../../testing/fakes.js';

test('page instance survives a storage that refuses access and runs without a bridge', async () => {
  const win = fakeWindow();
  const alerts = [];
  Object.defineProperty(win, 'localStorage', {
    get() {
      throw new Error('SecurityError');
    },
  });
  win.alert = (t) => alerts.push(t);
  win.setTimeout = () => assert.fail('nothing may be scheduled without a bridge');
  globalThis.window = win;
  try {
    const page = await import('./index.js');
    assert.equal(page.hasBridge, false);
    assert.equal(page.ZUMI_PREFIX, 'dulce_');
    assert.deepEqual(page.store.get('dulce_ventas', []), []);
    page.store.set('dulce_ventas', [1]);
    page.store.set('dulce_ventas', [2]);
    assert.deepEqual(alerts, [], 'never the web view\'s box');
    const avisos = [];
    page.avisarConDialogo((t) => avisos.push(t));
    assert.equal(avisos.length, 1, 'the storage-full listener is registered at start; its message waits for the dialog');
    assert.equal(await page.doBackup(), false);
    assert.equal(typeof page.usePersist, 'function');
  } finally {
    delete globalThis.window;
  }
});
