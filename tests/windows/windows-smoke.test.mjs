// The Windows zumi.exe's test build under Wine, opened by Linux's Chromium: the page and the
// bridge over loopback, a sale kept across a kill in the roaming folder of the Wine user,
// a backup written there, the one instance per data folder, the forgotten-PIN command of the
// shipped zumi.exe, and names with ñ and emoji that survive UTF-16.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { removeFolder, tempFolder } from '../e2e/lib/app.mjs';
import { waitFor } from '../e2e/lib/wait.mjs';
import { page, sel } from '../e2e/lib/page.mjs';
import { applyOps, storedText } from '../e2e/lib/records.mjs';
import { openPrintedLaunchPage } from '../browser/lib.mjs';
import { PRODUCTOS_INIT } from '../../page/src/catalogue/seed.js';
import { linuxPathOf, needWindowsBuild, roamingData, runUnderWine, wine, wineEnv, wineIdle, wineUser, windowsBuild } from './lib.mjs';

const PIN = '3691';
const BROWNIE = 4;
const testExe = join(windowsBuild, 'zumi-test.exe');
const invoke = (session, cmd, args) => session.executeAsync(
  `const done = arguments[arguments.length - 1];
   window.__ZUMI__.invoke(arguments[0], arguments[1]).then((v) => done({ ok: v }), (e) => done({ error: String(e && e.message || e) }));`,
  [cmd, args]);

describe('zumi.exe under Wine', () => {
  const profiles = tempFolder('zumi-wine-chromium-');
  let app;
  const start = async (args = []) => {
    app = await openPrintedLaunchPage(wine, [testExe, '--solo-direccion', ...args], join(profiles, String(Date.now())),
      { env: wineEnv, localPath: linuxPathOf });
    return app;
  };

  before(() => {
    needWindowsBuild(testExe);
    rmSync(roamingData(), { recursive: true, force: true });
  });
  after(async () => {
    await app?.stop();
    wineIdle();
    removeFolder(profiles);
  });

  test('a sale is kept in the roaming folder across a kill, and a backup is written there', async () => {
    await start();
    const p = page(app.session);
    await p.waitFor(sel.screen('home'));
    const answer = await applyOps(app.session, [
      { op: 'list', k: 'dulce_productos', items: PRODUCTOS_INIT.map((x) => JSON.stringify(x.id === BROWNIE ? { ...x, stock: 20 } : x)) },
    ]);
    assert.ok(!('error' in answer), answer.error);
    await app.session.refresh();
    await waitFor(() => p.exists(sel.screen('home')).catch(() => false), 30000, 'the reloaded page');
    await p.click(sel.nav('vender'));
    await p.click(`[data-testid="vender-tile"][data-id="${BROWNIE}"]`);
    await p.waitForText(sel.tid('cobrar'), 'Cobrar $2,00');
    await p.click(sel.tid('cobrar'));
    await p.waitFor(sel.tid('venta-hecha'), 15000);
    assert.ok(existsSync(join(roamingData(), 'registros.sqlite3')), 'the records live in the roaming folder');
    await app.stop(); // the Windows program killed, as by a power cut
    wineIdle();

    await start();
    const q = page(app.session);
    const ventas = JSON.parse((await storedText(app.session, 'dulce_ventas')) ?? '[]');
    assert.equal(ventas.length, 1);
    assert.equal(ventas[0].total, 2);

    await q.openAsOwner('admin', PIN);
    await q.click(sel.tid('respaldar-ahora'));
    await q.waitForText(sel.tid('copias-estado'), 'Copia guardada ✓', 15000);
    const copias = readdirSync(join(roamingData(), 'copias')).filter((n) => /^zumi-reposteria-\d{8}-\d{6}\.json\.zz$/.test(n));
    assert.ok(copias.length >= 1, 'a backup in %APPDATA%\\com.zumi.varazivede\\copias');
  });

  test('a second start finds the first one and opens nothing', () => {
    const second = runUnderWine([testExe, '--solo-direccion'], { timeout: 60000 });
    assert.equal(second.status, 0);
    assert.match(second.output, /ZUMI ya está abierto/);
    assert.doesNotMatch(second.output, /abrir-zumi\.html/);
  });

  test('zumi.exe --olvide-la-clave refuses while ZUMI is open', () => {
    const run = runUnderWine([join(windowsBuild, 'zumi.exe'), '--olvide-la-clave'], { input: 'si\n', timeout: 60000 });
    assert.equal(run.status, 1, run.output);
    assert.match(run.output, /ZUMI está abierto\. Ciérralo y vuelve a ejecutar «zumi\.exe --olvide-la-clave»/);
  });

  test('zumi.exe --olvide-la-clave clears the PIN, after a backup, and keeps every record', async () => {
    await app.stop();
    wineIdle();
    const copias = () => readdirSync(join(roamingData(), 'copias')).filter((n) => n.startsWith('zumi-reposteria-')).length;
    const before = copias();
    const run = runUnderWine([join(windowsBuild, 'zumi.exe'), '--olvide-la-clave'], { input: 'si\n', timeout: 60000 });
    assert.equal(run.status, 0, run.output);
    assert.match(run.output, /¿Borrar la clave de dueño\?/);
    assert.match(run.output, /Listo: la clave de dueño se borró/);
    assert.equal(copias(), before + 1, 'a backup first');
    await start();
    assert.equal(await storedText(app.session, 'dulce_pin'), null);
    const ventas = JSON.parse((await storedText(app.session, 'dulce_ventas')) ?? '[]');
    assert.equal(ventas.length, 1, 'the sale is kept');
  });

  test('names with ñ and emoji survive: a data folder, and a backup file put there by hand', async () => {
    await app.stop();
    wineIdle();
    const folderName = 'Begoña 🎂';
    const root = join(wineUser(), 'Temp', folderName);
    rmSync(root, { recursive: true, force: true });
    await start([`C:\\users\\${wineUser().split('/').at(-1)}\\Temp\\${folderName}`]);
    const copias = join(root, 'data', 'com.zumi.varazivede', 'copias');
    const written = await invoke(app.session, 'backup_write', { name: 'copia.json', contents: 'ñandú 🎂' });
    assert.ok(!('error' in written), written.error);
    assert.ok(existsSync(join(copias, 'copia.json')), 'written under the folder named with ñ and an emoji');
    mkdirSync(copias, { recursive: true });
    writeFileSync(join(copias, 'copia ñandú 🎂.json'), '{}');
    const listed = await invoke(app.session, 'backup_list', {});
    assert.deepEqual(listed.ok, ['copia ñandú 🎂.json', 'copia.json']);
    assert.deepEqual(await invoke(app.session, 'backup_read', { name: 'copia.json' }), { ok: 'ñandú 🎂' });
    rmSync(root, { recursive: true, force: true });
  });

  test('the shipped zumi.exe, with neither Edge nor Chrome installed, says what to install', () => {
    // The program on the roaming folder is closed by now: this start is the only one.
    const run = runUnderWine([join(windowsBuild, 'zumi.exe')], { timeout: 60000 });
    assert.equal(run.status, 101);
    assert.match(run.output, /error al ejecutar la aplicación ZUMI: no se encontró Microsoft Edge ni Google Chrome/);
  });
});
