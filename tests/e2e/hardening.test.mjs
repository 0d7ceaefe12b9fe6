// What a person at the shop's PC could do with a crafted file or a lost one: a backup nested
// too deep to be saved again, a stored PIN that cannot be read, a deleted records file, and
// idle restarts that used to push the real backups out.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readdirSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { backupFiles, backupsFolder } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel, dialogText, acceptDialog } from './lib/page.mjs';
import { applyOps, storedText, writeStored } from './lib/records.mjs';

const PIN = '4719';
const recordsFile = (root) => join(root, 'data', 'com.zumi.varazivede', 'registros.sqlite3');
const tile = (id) => `[data-testid="vender-tile"][data-id="${id}"]`;

function backupText(ts, data) {
  return JSON.stringify({ app: 'varazivede', ver: 1, ts, data });
}

describe('hardening', () => {
  test('a backup nested 60,000 levels deep is refused, and a sale made after is still there after a restart', async () => {
    const root = tempFolder();
    try {
      let app = await startApp(root);
      let p = page(app.session);
      const producto = `{"id":3,"nombre":"Torta","stock":5,"precio":2,"x":${'['.repeat(60000)}${']'.repeat(60000)}}`;
      const nombre = 'zumi-reposteria-20991231-235959.json';
      writeFileSync(join(backupsFolder(root), nombre), backupText(Date.now(), { dulce_productos: `[${producto}]` }));
      await p.openAsOwner('admin', PIN);
      await p.click(sel.tid('respaldar-ahora'));
      await p.click(`[data-copia="${nombre}"]`);
      await acceptDialog(app.session);
      await p.waitForText(sel.tid('copias-estado'), 'No se pudo leer la copia');

      await p.click(sel.nav('vender'));
      await p.waitFor(sel.tid('vender-tile'));
      const disponible = await app.session.execute(
        'return [...document.querySelectorAll(arguments[0])].find((e) => !e.disabled)?.dataset.id', [sel.tid('vender-tile')]);
      await p.click(tile(disponible));
      await p.click(sel.tid('cobrar'));
      await p.waitFor(sel.tid('venta-hecha'));
      await app.stop();

      app = await startApp(root);
      const ventas = JSON.parse(await storedText(app.session, 'dulce_ventas'));
      assert.equal(ventas.length, 1);
      await app.stop();
    } finally {
      removeFolder(root);
    }
  });

  test('a stored PIN that cannot be read locks every owner screen and offers no new PIN', async () => {
    const root = tempFolder();
    try {
      const app = await startApp(root);
      const p = page(app.session);
      await writeStored(app.session, { dulce_ventas: [{ id: 1, total: 5 }] });
      const answer = await applyOps(app.session, [{ op: 'raw', k: 'dulce_pin', text: 'x' }]);
      assert.ok('ok' in answer, answer.error);
      await app.session.refresh();
      await waitFor(() => app.session.execute('return !!document.querySelector("#root [data-screen=home]")').catch(() => false),
        20000, 'the reloaded page');
      for (const id of ['admin', 'gastos']) {
        await p.click(sel.nav(id));
        await p.waitForText(sel.tid('pin-ilegible'), 'La clave de dueño guardada está dañada');
        assert.equal(await p.exists(sel.tid('pin-nuevo')), false, `${id}: no PIN creation`);
        assert.equal(await p.exists(sel.tid('pin-entrada')), false, `${id}: no entry either`);
        assert.equal(await p.exists(sel.screen(id)), false);
      }
      await app.stop();
    } finally {
      removeFolder(root);
    }
  });

  test('a deleted records file comes back from the backup written last, whatever the file times say', async () => {
    const root = tempFolder();
    try {
      let app = await startApp(root);
      await writeStored(app.session, { dulce_prueba: 'buena' });
      const folder = backupsFolder(root);
      await waitFor(() => backupFiles(folder).length > 0, 10000, 'a backup').catch(() => {});
      await app.stop();
      for (const suffix of ['', '-wal', '-shm']) rmSync(recordsFile(root) + suffix, { force: true });
      // An old backup whose file time lies in the future.
      const vieja = 'zumi-reposteria-20200101-120000.json';
      writeFileSync(join(folder, vieja), backupText(Date.parse('2020-01-01T12:00:00'), { dulce_prueba: '"vieja"' }));
      const adelante = new Date(Date.now() + 3 * 86400000);
      utimesSync(join(folder, vieja), adelante, adelante);
      const esperada = backupFiles(folder).find((n) => n !== vieja);

      app = await startApp(root);
      const message = await waitFor(() => dialogText(app.session).catch(() => null), 10000, 'the message');
      assert.match(message, /No se encontró el archivo de datos/);
      assert.ok(message.includes(esperada), message);
      await acceptDialog(app.session);
      assert.equal(await storedText(app.session, 'dulce_prueba'), '"buena"');
      await app.stop();
    } finally {
      removeFolder(root);
    }
  });

  test('fifteen restarts that change nothing write no backup', async () => {
    const root = tempFolder();
    const folder = backupsFolder(root);
    try {
      let app = await startApp(root);
      await waitFor(() => backupFiles(folder).length > 0, 10000, 'the first start\'s backup');
      await app.stop();
      const before = backupFiles(folder);
      for (let i = 0; i < 15; i++) {
        app = await startApp(root);
        // Once past the scheduled backup's delay; the others close at once (the unload's backup).
        if (i === 0) await sleep(5000);
        await app.stop();
        await sleep(1000); // backups are named by the second
      }
      assert.deepEqual(backupFiles(folder), before);
      assert.ok(before.every((n) => existsSync(join(folder, n))));
      assert.ok(readdirSync(folder).length >= before.length);
    } finally {
      removeFolder(root);
    }
  });
});
