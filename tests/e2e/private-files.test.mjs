// Another account on the shop's PC must not read the records: under the usual umask 022, every
// folder the program keeps is 0700 and every file 0600 (the records, their journal, the web
// profile, the cache, the backups and a saved export), and an earlier run's open modes are closed.
// The owner is told that the export carries the PIN's digest.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, existsSync, lstatSync, mkdirSync, readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { backupFiles, backupsFolder } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel } from './lib/page.mjs';

// Every folder and regular file under `folder`, itself included, with its permission bits.
function modesUnder(folder) {
  const found = [[folder, lstatSync(folder)]];
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) found.push(...modesUnder(path));
    else if (entry.isFile()) found.push([path, lstatSync(path)]);
  }
  return found;
}

function openOnes(folders) {
  const open = [];
  for (const folder of folders) {
    for (const [path, stat] of modesUnder(folder)) {
      const want = stat.isDirectory() ? 0o700 : 0o600;
      if ((stat.mode & 0o777) !== want) open.push(`${path}: ${(stat.mode & 0o777).toString(8)}`);
    }
  }
  return open;
}

test('under umask 022 the folders are 0700 and the files 0600, an export included', async () => {
  const root = tempFolder();
  const before = process.umask(0o022);
  try {
    // Left by an earlier version, readable by all.
    const appData = join(root, 'data', 'com.zumi.varazivede');
    mkdirSync(join(appData, 'perfil-web'), { recursive: true, mode: 0o755 });
    chmodSync(appData, 0o755);
    writeFileSync(join(appData, 'perfil-web', 'viejo.localstorage'), '', { mode: 0o644 });

    const app = await startApp(root);
    try {
      const p = page(app.session);
      await p.openAsOwner('admin', '583927');
      await p.click(sel.tid('respaldo-descargar'));
      await p.waitForText(sel.tid('respaldo-aviso'), 'Guárdalo donde solo tú puedas abrirlo');
      assert.match(await p.textOf(sel.tid('respaldo-aviso')), /huella de tu clave de dueño/);
      const descargas = join(root, 'descargas');
      await waitFor(() => existsSync(descargas) && readdirSync(descargas).some((n) => n.endsWith('.json')), 10000, 'the export');
      await p.click(sel.tid('respaldar-ahora'));
      await waitFor(() => backupFiles(backupsFolder(root)).length > 0, 10000, 'a backup');
      assert.ok(existsSync(join(appData, 'registros.sqlite3-wal')), 'the journal is there to check');
      assert.deepEqual(openOnes([appData, join(root, 'cache'), descargas]), []);
    } finally {
      await app.stop();
    }
  } finally {
    process.umask(before);
    removeFolder(root);
  }
});
