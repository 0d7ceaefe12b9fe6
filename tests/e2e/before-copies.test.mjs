// The copy taken before a reset: written apart, listed in Copias automáticas, and restoring it
// brings back what the reset erased.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { backupFiles, backupsFolder, readBackup } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel, dialogText, acceptDialog } from './lib/page.mjs';
import { storedText, writeStored } from './lib/records.mjs';

const PIN = '3791';

test('a reset, then a restore of the copy taken before it', async () => {
  const root = tempFolder();
  const app = await startApp(root);
  try {
    const p = page(app.session);
    await p.openAsOwner('admin', PIN);
    const venta = { id: 41, ts: Date.now(), total: 9.5, items: [] };
    await writeStored(app.session, { dulce_ventas: [venta] });
    await app.session.refresh();
    await waitFor(() => app.session.execute('return !!document.querySelector("#root [data-screen=home]")').catch(() => false), 20000, 'the page');
    await p.openAsOwner('admin', PIN);
    assert.match(await p.textOf('body'), /Antes se guarda una copia de los datos actuales, en Copias automáticas → «Antes de reiniciar»/);
    const recientes = backupFiles(backupsFolder(root));

    await p.click(sel.tid('borrar-datos'));
    await p.click(sel.tid('borrar-datos'));
    await waitFor(async () => (await storedText(app.session, 'dulce_ventas').catch(() => null)) === '[]', 15000, 'the erased sales');
    const antes = join(backupsFolder(root), 'antes-de-reiniciar');
    const [copia] = backupFiles(antes);
    assert.ok(copia, 'the copy before the reset');
    assert.deepEqual(JSON.parse(readBackup(antes, copia).data.dulce_ventas), [venta]);
    assert.ok(backupFiles(backupsFolder(root)).length >= recientes.length, 'no recent backup pushed out');

    await waitFor(() => app.session.execute('return !!document.querySelector("#root [data-screen=home]")').catch(() => false), 20000, 'the reload');
    await p.openAsOwner('admin', PIN);
    await p.click(`[data-grupo-copias="Antes de reiniciar"] [data-copia="${copia}"]`);
    assert.match(await dialogText(app.session), /«Antes de restaurar»/);
    await acceptDialog(app.session);
    await waitFor(async () => (await storedText(app.session, 'dulce_ventas').catch(() => null)) === JSON.stringify([venta]), 15000, 'the sales back');
    assert.equal(backupFiles(join(backupsFolder(root), 'antes-de-restaurar')).length, 1, 'the restore left its own copy');
  } finally {
    await app.stop();
    removeFolder(root);
  }
});
