// Automatic backups in the real program: pruning on disk, and restoring from the widget.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { backupFiles, backupsFolder } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel, dialogText, acceptDialog, dismissDialog } from './lib/page.mjs';
import { applyOps, storedText, storedTexts, writeRows, writeStored } from './lib/records.mjs';
import { sellOne } from './lib/register.mjs';
import { PRODUCTOS_INIT } from '../../page/src/catalogue/seed.js';

const PIN = '3791';
const stored = (app, key) => storedText(app.session, key);

describe('backups in the real program', () => {
  const root = tempFolder();
  const folder = backupsFolder(root);
  let app;
  let p;
  before(async () => {
    // Twenty old backups and two foreign entries are waiting in the folder.
    mkdirSync(join(folder, 'carpeta'), { recursive: true });
    for (let day = 1; day <= 20; day++) {
      const name = `zumi-reposteria-202001${String(day).padStart(2, '0')}-120000.json`;
      writeFileSync(join(folder, name), JSON.stringify({ app: 'varazivede', ver: 1, ts: 0, data: {} }));
    }
    writeFileSync(join(folder, 'notas.txt'), 'de la dueña');
    app = await startApp(root);
    p = page(app.session);
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('a backup leaves the fifteen newest and never touches other files', async () => {
    await waitFor(() => backupFiles(folder).length === 15 && !backupFiles(folder).includes('zumi-reposteria-20200106-120000.json'),
      15000, 'the first backup and its pruning');
    const names = backupFiles(folder);
    assert.ok(names.at(-1) > 'zumi-reposteria-2026', 'the new backup is among those kept');
    assert.equal(names[0], 'zumi-reposteria-20200107-120000.json');
    const all = readdirSync(folder);
    assert.ok(all.includes('notas.txt') && all.includes('carpeta'));
  });

  test('"Respaldar ahora" writes a backup and lists it', async () => {
    await p.openAsOwner('admin', PIN);
    await writeStored(app.session, { dulce_prueba: 'antes' });
    await p.click(sel.tid('respaldar-ahora'));
    await p.waitForText(sel.tid('copias-estado'), 'Copia guardada ✓');
    await p.waitFor('[data-copia]');
  });

  test('declining the question restores nothing', async () => {
    await writeStored(app.session, { dulce_prueba: 'después' });
    await p.click('[data-copia]');
    assert.match(await dialogText(app.session), /¿Restaurar esta copia automática\?/);
    await dismissDialog(app.session);
    assert.equal(await stored(app, 'dulce_prueba'), '"después"');
  });

  test('restoring brings the records back and reloads, locked, on Inicio', async () => {
    await writeStored(app.session, { dulce_solo_ahora: 1 });
    await p.click('[data-copia]');
    await acceptDialog(app.session);
    // The page reloads meanwhile: a read that meets the reload is simply tried again.
    await waitFor(async () => (await stored(app, 'dulce_prueba').catch(() => null)) === '"antes"', 10000, 'the restored value');
    await waitFor(() => p.exists(sel.screen('home')).catch(() => false), 10000, 'Inicio after the reload');
    assert.equal(await stored(app, 'dulce_solo_ahora'), '1', 'a key missing from the backup keeps its value');
    await p.click(sel.nav('admin'));
    await p.waitFor(sel.tid('pin-entrada'));
  });

  test('a damaged backup file is refused and changes nothing', async () => {
    writeFileSync(join(folder, 'zumi-reposteria-20991231-235959.json'), '{"app":"varazivede","data":{"dulce_prueba":');
    await p.openAsOwner('admin', PIN);
    const before = await storedTexts(app.session);
    await p.click('[data-copia="zumi-reposteria-20991231-235959.json"]');
    await acceptDialog(app.session);
    await p.waitForText(sel.tid('copias-estado'), 'No se pudo leer la copia');
    assert.deepEqual(await storedTexts(app.session), before);
  });

  test('the history lists the first backup of each day and restores it the same way', async () => {
    // Today's first backup was copied into the history; an older day's lies beside it.
    await waitFor(() => backupFiles(join(folder, 'historial')).length > 0, 5000, "today's copy in the history");
    const old = 'zumi-reposteria-20250301-090000.json';
    writeFileSync(join(folder, 'historial', old), JSON.stringify({ app: 'varazivede', ver: 1, ts: 1, data: { dulce_prueba: '"de marzo"' } }));
    await app.session.execute('location.reload()');
    await p.openAsOwner('admin', PIN);
    await p.waitFor(`[data-grupo-copias="Diarias"] [data-copia="${old}"]`);
    assert.ok(await p.exists('[data-grupo-copias="Recientes"]'));
    await p.click(`[data-carpeta="historial"][data-copia="${old}"]`);
    await acceptDialog(app.session);
    await waitFor(async () => (await stored(app, 'dulce_prueba').catch(() => null)) === '"de marzo"', 10000, 'the restored value');
  });
});

describe('restore points of a shop with three years of sales', () => {
  const root = tempFolder();
  const folder = backupsFolder(root);
  let app;
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('ten sales, and the point made before the fifth brings back the shop as it was then', async () => {
    app = await startApp(root);
    const p = page(app.session);
    // Three years of sales, four a day, newest first; plenty in the shop window.
    const day = 86400000;
    const now = Date.now();
    const ventas = Array.from({ length: 3 * 365 * 4 }, (_, i) => JSON.stringify({
      id: now - day - i * (day / 4), ts: now - day - i * (day / 4), total: 10 + (i % 7), cost: 4, method: 'efectivo',
      items: [{ name: 'Torta', qty: 1, price: 10 + (i % 7) }], origen: 'Tienda',
    }));
    assert.deepEqual(await applyOps(app.session, [{ op: 'list', k: 'dulce_ventas', items: ventas }]), { ok: null });
    await writeRows(app.session, { dulce_productos: PRODUCTOS_INIT.map((x) => ({ ...x, stock: 1000 })) });
    await app.session.refresh();
    const ready = () => app.session.execute('return !!document.querySelector("#root:not([inert]) [data-screen=home]")').catch(() => false);
    await waitFor(ready, 20000, 'the page with its records');

    // After each sale a point, a second apart (points are named by the second).
    const points = [];
    let beforeFifth = null;
    for (let k = 1; k <= 10; k++) {
      await sellOne(app.session, p);
      await p.click(sel.tid('nueva-venta'));
      const known = new Set(backupFiles(folder));
      await new Promise((ok) => setTimeout(ok, 1000));
      await app.session.executeAsync('const done = arguments[0]; window.__ZUMI__.invoke("store_backup", {}).then(done, done);');
      const [made] = backupFiles(folder).filter((n) => !known.has(n));
      assert.ok(made?.endsWith('.json.zz'), `the point after sale ${k}`);
      points.push(made);
      if (k === 4) beforeFifth = await storedTexts(app.session);
    }
    // The years lie in month files the points share; each point holds little more than its month.
    const meses = readdirSync(join(folder, 'meses'));
    assert.ok(meses.length >= 30, `${meses.length} month files`);
    const monthBytes = meses.reduce((sum, n) => sum + statSync(join(folder, 'meses', n)).size, 0);
    assert.ok(statSync(join(folder, points[3])).size * 5 < monthBytes, 'a point is far smaller than the history');
    const now10 = await storedTexts(app.session);
    assert.equal(JSON.parse(now10.dulce_ventas).length, ventas.length + 10);

    await p.openAsOwner('admin', PIN);
    await p.click(`[data-grupo-copias="Recientes"] [data-copia="${points[3]}"]`);
    await acceptDialog(app.session);
    await waitFor(async () => JSON.parse((await storedText(app.session, 'dulce_ventas').catch(() => null)) ?? '[]').length === ventas.length + 4,
      30000, 'the sales before the fifth');
    await waitFor(ready, 30000, 'the page after the restore');
    const restored = await storedTexts(app.session);
    for (const key of ['dulce_ventas', 'dulce_productos']) assert.equal(restored[key], beforeFifth[key], key);
  });
});
