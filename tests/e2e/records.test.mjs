// The records in the host's database, in the real program: moving the old local storage in,
// surviving kills, a damaged file, a full database, and the backup made when the window closes.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { buildDir } from './lib/build.mjs';
import { programsOn } from './lib/processes.mjs';
import { backupFiles, backupsFolder, readBackup } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel, dialogText, acceptDialog } from './lib/page.mjs';
import { applyOps, storedText, storedTexts } from './lib/records.mjs';
import { seeded } from './lib/faults.mjs';

const appData = (root) => join(root, 'data', 'com.zumi.varazivede');
const recordsFile = (root) => join(appData(root), 'registros.sqlite3');
const dulceKeysInOldStorage = (app) =>
  app.session.execute('return Object.keys(localStorage).filter((k) => k.startsWith("dulce_")).sort()');

function removeRecordsFile(root) {
  for (const suffix of ['', '-wal', '-shm']) rmSync(recordsFile(root) + suffix, { force: true });
}

describe('records kept by the host', () => {
  test('an installation with its records in local storage moves them in once', async () => {
    const root = tempFolder();
    try {
      let app = await startApp(root);
      await app.session.execute(`
        localStorage.setItem('dulce_ventas', JSON.stringify([{ id: 2, total: 5 }, { id: 1, total: 3.5 }]));
        localStorage.setItem('dulce_theme', JSON.stringify('light'));
        localStorage.setItem('dulce_pin', 'pbkdf2-sha256$600000$c2Fs$aGFzaA==');
        localStorage.setItem('otra_app', 'no es nuestra');`);
      await sleep(1500); // the web view writes its storage behind
      await app.stop();
      removeRecordsFile(root); // as on the first start of this version

      app = await startApp(root);
      assert.equal(await storedText(app.session, 'dulce_ventas'), '[{"id":2,"total":5},{"id":1,"total":3.5}]');
      assert.equal(await storedText(app.session, 'dulce_pin'), 'pbkdf2-sha256$600000$c2Fs$aGFzaA==');
      assert.equal(await app.session.execute('return document.documentElement.getAttribute("data-theme")'), 'light');
      assert.deepEqual(await dulceKeysInOldStorage(app), [], 'moved keys leave the old storage');
      assert.equal(await app.session.execute('return localStorage.getItem("otra_app")'), 'no es nuestra');

      // Something left in the old storage later is not moved again over the records.
      await app.session.execute(`localStorage.setItem('dulce_ventas', '[]')`);
      await sleep(1500);
      await app.stop();
      app = await startApp(root);
      assert.equal(await storedText(app.session, 'dulce_ventas'), '[{"id":2,"total":5},{"id":1,"total":3.5}]');
      assert.deepEqual(await dulceKeysInOldStorage(app), []);
      await app.stop();
    } finally {
      removeFolder(root);
    }
  });

  test('killing the program right after writes were answered loses none of them', async () => {
    const root = tempFolder();
    const next = seeded(20261215);
    const answered = new Set();
    let worst = 0;
    try {
      for (let kill = 1; kill <= 20; kill++) {
        const app = await startApp(root);
        const ventas = JSON.parse((await storedText(app.session, 'dulce_ventas')) ?? '[]');
        const ids = new Set(ventas.map((v) => v.id));
        for (const id of answered) assert.ok(ids.has(id), `sale ${id} answered before kill ${kill - 1} is there`);
        // A sale and the stock it lowers are one change: both or neither.
        const contador = JSON.parse((await storedText(app.session, 'dulce_contador')) ?? '0');
        assert.equal(contador, ventas.length, 'the counter written with each sale matches the sales');

        // Sales are written as the register writes them: one added at the front of the list,
        // with a second value, in one change; each waits for the previous answer.
        await app.session.execute(`
          window.__answered = [];
          let count = arguments[0];
          const base = arguments[1];
          (async () => {
            for (let i = 0; ; i++) {
              const venta = { id: base + i, total: 12.5, items: [{ n: 'Torta 🎂 "Tres leches"', q: 1 }] };
              await window.__ZUMI__.invoke('store_apply', { ops: [
                { op: 'splice', k: 'dulce_ventas', at: 0, del: 0, keep: count, items: [JSON.stringify(venta)] },
                { op: 'set', k: 'dulce_contador', text: String(count + 1) },
              ] });
              count++;
              window.__answered.push(venta.id);
            }
          })();`, [ventas.length, kill * 100000]);
        await sleep(150 + next() * 600);
        const seen = await app.session.execute('return window.__answered');
        await app.crash();
        worst = Math.max(worst, seen.length);
        for (const id of seen) answered.add(id);
      }
      const app = await startApp(root);
      const ids = new Set(JSON.parse(await storedText(app.session, 'dulce_ventas')).map((v) => v.id));
      for (const id of answered) assert.ok(ids.has(id), `sale ${id} is there after the last kill`);
      assert.ok(answered.size > 20, `writes were answered between kills (${answered.size})`);
      await app.stop();
    } finally {
      removeFolder(root);
    }
  });

  test('a damaged records file is kept aside and the program starts from the newest backup', async () => {
    const root = tempFolder();
    try {
      let app = await startApp(root);
      await app.stop();
      removeRecordsFile(root);
      writeFileSync(recordsFile(root), 'esto ya no es una base de datos '.repeat(200));
      const folder = backupsFolder(root);
      // The first run's own backups are newer than the two below: only these two may count.
      rmSync(folder, { recursive: true, force: true });
      mkdirSync(folder, { recursive: true });
      const backup = (name, prueba, mtime) => {
        writeFileSync(join(folder, name), JSON.stringify({ app: 'varazivede', ver: 1, ts: 0, data: { dulce_prueba: JSON.stringify(prueba) } }));
        utimesSync(join(folder, name), mtime, mtime);
      };
      backup('zumi-reposteria-20261201-100000.json', 'vieja', new Date('2026-12-01T10:00:00'));
      backup('zumi-reposteria-20261214-183000.json', 'de la copia', new Date('2026-12-14T18:30:00'));

      app = await startApp(root);
      const message = await waitFor(() => dialogText(app.session).catch(() => null), 10000, 'the message');
      assert.match(message, /dañado/);
      assert.match(message, /registros-dañado-\d{8}-\d{6}\.sqlite3/);
      assert.match(message, /14\/12\/2026 18:30/);
      await acceptDialog(app.session);
      assert.equal(await storedText(app.session, 'dulce_prueba'), '"de la copia"');
      const aside = readdirSync(appData(root)).filter((n) => n.startsWith('registros-dañado-'));
      assert.equal(aside.length, 1);
      assert.equal(readFileSync(join(appData(root), aside[0]), 'utf8'), 'esto ya no es una base de datos '.repeat(200));
      await app.stop();
    } finally {
      removeFolder(root);
    }
  });

  // A records file whose sales are damaged deep inside (its header, schema and version read
  // well), with one backup beside it; resolves the damaged bytes. Its sales of the months
  // before this one are enough that the page asks for this month's first, which the host
  // answers before the file's check has: the check's verdict must still decide what is shown.
  async function damageDeepInside(root) {
    const app = await startApp(root);
    const now = Date.now();
    const monthStart = new Date(new Date(now).getFullYear(), new Date(now).getMonth(), 1).getTime();
    const sales = [
      ...Array.from({ length: 3000 }, (_, i) => ({ id: i, ts: Math.max(monthStart, now - i * 60000), cliente: 'c'.repeat(80) })),
      ...Array.from({ length: 5200 }, (_, i) => ({ id: 3000 + i, ts: monthStart - (i + 1) * 3600000, cliente: 'c'.repeat(80) })),
    ].map((sale) => JSON.stringify(sale));
    assert.deepEqual(await applyOps(app.session, [{ op: 'list', k: 'dulce_ventas', items: sales }, { op: 'set', k: 'dulce_prueba', text: '"del archivo"' }]), { ok: null });
    // Closed as the owner closes it: the program closes the file and its journal is folded in.
    const [pid] = programsOn(root);
    execFileSync(join(buildDir, 'close-window'), [String(pid)]);
    await waitFor(() => programsOn(root).length === 0, 10000, 'the program to end');
    await app.stop();
    assert.ok(!existsSync(`${recordsFile(root)}-wal`));
    // A page near the end (the sales) turns to garbage.
    const bytes = readFileSync(recordsFile(root));
    assert.ok(bytes.length > 16 * 4096);
    bytes.fill(0x7a, bytes.length - 3 * 4096, bytes.length - 2 * 4096);
    writeFileSync(recordsFile(root), bytes);
    const folder = backupsFolder(root);
    rmSync(folder, { recursive: true, force: true });
    mkdirSync(folder, { recursive: true });
    writeFileSync(join(folder, 'zumi-reposteria-20261214-183000.json'),
      JSON.stringify({ app: 'varazivede', ver: 1, ts: 0, data: { dulce_prueba: JSON.stringify('de la copia') } }));
    return bytes;
  }
  const filesAside = (root) => readdirSync(appData(root)).filter((n) => /^registros-dañado-.*\.sqlite3$/.test(n));

  test('a records file damaged deep inside, whose header reads well, is found by the check beside the start and kept aside', async () => {
    const root = tempFolder();
    try {
      const bytes = await damageDeepInside(root);
      const app = await startApp(root);
      const message = await waitFor(() => dialogText(app.session).catch(() => null), 10000, 'the message');
      assert.match(message, /dañado/);
      assert.match(message, /integridad/);
      assert.match(message, /registros-dañado-\d{8}-\d{6}\.sqlite3/);
      await acceptDialog(app.session);
      const marks = await app.session.execute(`return performance.getEntriesByType('mark').map((m) => m.name)`);
      assert.deepEqual(marks, ['zumi-inicio-parcial', 'zumi-inicio-completo'], 'this month was drawn before the check answered');
      assert.equal(await storedText(app.session, 'dulce_prueba'), '"de la copia"');
      const aside = filesAside(root);
      assert.equal(aside.length, 1);
      assert.ok(readFileSync(join(appData(root), aside[0])).equals(bytes), 'nothing was written to the damaged file');
      await app.stop();
    } finally {
      removeFolder(root);
    }
  });

  test('a damaged file that no new file can replace (a full disk): the owner is told why, the shop still draws, nothing is written', async () => {
    const root = tempFolder();
    try {
      const bytes = await damageDeepInside(root);
      // Room for no new file: the damaged one goes aside, its replacement cannot be made.
      let app = await startApp(root, { args: ['--limite-bd=4096'] });
      const message = await waitFor(() => dialogText(app.session).catch(() => null), 10000, 'the message');
      assert.match(message, /dañado/);
      assert.match(message, /no guardará cambios/);
      assert.match(message, /registros-dañado-\d{8}-\d{6}\.sqlite3/, 'says where the damaged file is');
      await acceptDialog(app.session);
      const p = page(app.session);
      assert.ok(await p.exists(sel.screen('home')), 'the shop is drawn, not a blank window');
      await p.click(sel.nav('vender'));
      await p.waitFor(sel.screen('vender'));
      assert.equal(await dialogText(app.session).catch(() => null), null, 'no second message');
      assert.ok('error' in await applyOps(app.session, [{ op: 'set', k: 'dulce_prueba', text: '"nuevo"' }]), 'writes are refused');
      await app.stop();
      assert.ok(!existsSync(recordsFile(root)), 'no half-made file is left');
      assert.equal(filesAside(root).length, 1);
      assert.ok(readFileSync(join(appData(root), filesAside(root)[0])).equals(bytes), 'nothing was written to the damaged file');

      // With room again, the backup comes back and the owner is told.
      app = await startApp(root);
      assert.match(await waitFor(() => dialogText(app.session).catch(() => null), 10000, 'the message'), /No se encontró/);
      await acceptDialog(app.session);
      assert.equal(await storedText(app.session, 'dulce_prueba'), '"de la copia"');
      await app.stop();
    } finally {
      removeFolder(root);
    }
  });

  test('a full database: one alert, the change kept in a backup, and saving goes on once there is room', async () => {
    const root = tempFolder();
    try {
      const app = await startApp(root, { args: ['--limite-bd=1048576'] });
      const p = page(app.session);
      await p.openAsOwner('ingredientes', '4826');
      // Fill the file until it refuses, in smaller and smaller pieces.
      let fillers = 0;
      for (const size of [65536, 8192]) {
        for (;;) {
          const answer = await applyOps(app.session, [{ op: 'raw', k: `dulce_relleno_${fillers}`, text: 'x'.repeat(size) }]);
          if ('error' in answer) break;
          fillers++;
        }
      }
      const nuevoIngrediente = async (nombre) => {
        await p.click(sel.tid('ing-nuevo'));
        await p.setValue(sel.tid('ing-nombre'), nombre);
        await p.type(sel.tid('ing-stock'), '5');
        await p.type(`${sel.tid('ing-costo')} input`, '2');
        await p.click(sel.tid('ing-guardar'));
      };
      const largo = `Azúcar ${'glas '.repeat(6000)}`;
      await nuevoIngrediente(largo);
      const alert = await waitFor(() => dialogText(app.session).catch(() => null), 10000, 'the storage-full alert');
      assert.match(alert, /almacenamiento de la app está lleno/);
      assert.match(alert, /se guardaron en una copia de seguridad/);
      await acceptDialog(app.session);
      const newest = backupFiles(backupsFolder(root)).at(-1);
      assert.ok(readBackup(backupsFolder(root), newest).data.dulce_ings.includes('glas glas'), 'the backup holds the change');

      await nuevoIngrediente(`Otra ${'sal '.repeat(6000)}`);
      await sleep(1500);
      assert.equal(await dialogText(app.session).catch(() => null), null, 'no second alert');

      // Room again: the next change is stored without a restart, with what could not be before.
      const removed = Array.from({ length: fillers }, (_, i) => ({ op: 'remove', k: `dulce_relleno_${i}` }));
      assert.deepEqual(await applyOps(app.session, removed), { ok: null });
      await p.click(sel.tid('theme-btn'));
      await waitFor(async () => (await storedText(app.session, 'dulce_theme')) === '"light"', 5000, 'the theme stored');
      await p.click(sel.tid('ing-nuevo'));
      await p.type(sel.tid('ing-nombre'), 'Canela');
      await p.type(sel.tid('ing-stock'), '1');
      await p.type(`${sel.tid('ing-costo')} input`, '3');
      await p.click(sel.tid('ing-guardar'));
      await waitFor(async () => {
        const ings = await storedText(app.session, 'dulce_ings');
        return ings.includes('Canela') && ings.includes('glas glas') && ings.includes('sal sal');
      }, 5000, 'the ingredients stored whole');
      await app.stop();
    } finally {
      removeFolder(root);
    }
  });

  test('closing the window writes a last backup of a change made just before', async () => {
    const root = tempFolder();
    try {
      const app = await startApp(root);
      const folder = backupsFolder(root);
      await waitFor(() => backupFiles(folder).length > 0, 10000, 'the first backup');
      await sleep(1100); // the next backup gets a name of its own
      await page(app.session).click(sel.tid('theme-btn'));
      await waitFor(async () => (await storedText(app.session, 'dulce_theme')) === '"light"', 5000, 'the theme stored');
      const [pid] = programsOn(root);
      execFileSync(join(buildDir, 'close-window'), [String(pid)]);
      await waitFor(() => programsOn(root).length === 0, 10000, 'the program to end');
      const newest = backupFiles(folder).at(-1);
      assert.equal(readBackup(folder, newest).data.dulce_theme, '"light"');
      await app.stop();
    } finally {
      removeFolder(root);
    }
  });
});
