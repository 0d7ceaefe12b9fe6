// Secrets campaign: after the owner creates a PIN and changes it, and after a plain PIN comes
// in from an older export and from an older automatic backup, no file the program keeps or
// writes (records, their journal, backups, the export, the web view's own profile and
// storage) holds any of these PINs in clear.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { inflateSync } from 'node:zlib';
import { backupFiles, backupsFolder, readBackup } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';
import { reportCampaign } from './lib/faults.mjs';
import { page, sel, dialogText, acceptDialog } from './lib/page.mjs';
import { storedTexts } from './lib/records.mjs';

// Six digits, so that a chance match in other figures is next to impossible.
const PRIMERO = '583927';
const SEGUNDO = '649158';
// Plain PINs as older versions kept them in an export and in an automatic backup.
const IMPORTADO = '471936';
const RESTAURADO = '826405';

// What an alert says once it shows.
const alerta = (app) => waitFor(() => dialogText(app.session).catch(() => null), 10000, 'an alert');

// After a reload the page is on Inicio again, locked.
const recargado = (app) => waitFor(() => app.session.execute(
  'return document.readyState === "complete" && !!document.querySelector("#root [data-screen=home]")').catch(() => false), 20000, 'the reloaded page');

// Every file under `root` but those in `skip`, read while the program runs and after it ends:
// where any of `pins` shows in clear.
async function pinsInClear(app, root, pins, skip = []) {
  const failures = [];
  let checked = 0;
  for (const [key, text] of Object.entries(await storedTexts(app.session))) {
    for (const pin of pins) if (text.includes(pin)) failures.push(`the stored value ${key} holds ${pin}`);
  }
  for (const when of ['running', 'ended']) {
    if (when === 'ended') await app.stop();
    for (const file of filesUnder(root)) {
      if (skip.includes(file) || statSync(file).size > 200 * 1024 * 1024) continue;
      const bytes = expanded(file, readFileSync(file));
      checked++;
      for (const pin of pins) if (holds(bytes, pin)) failures.push(`${file.slice(root.length)} holds ${pin} (${when})`);
    }
  }
  return { failures, checked };
}

function filesUnder(folder) {
  const files = [];
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) files.push(...filesUnder(path));
    else if (entry.isFile()) files.push(path);
  }
  return files;
}

// A compressed file (a restore point, a month file) is read as the text it holds.
function expanded(file, bytes) {
  if (!file.endsWith('.zz')) return bytes;
  try {
    return inflateSync(bytes);
  } catch {
    return bytes;
  }
}

// Whether a backup the program wrote holds `text` among its records.
function backupHolds(folder, text) {
  return backupFiles(folder).some((n) => {
    try {
      return Object.values(readBackup(folder, n).data).some((v) => String(v).includes(text));
    } catch {
      return false;
    }
  });
}

// Where the PIN shows in a file's bytes, as ASCII or as the UTF-16 text web storage keeps.
function holds(bytes, pin) {
  return bytes.includes(Buffer.from(pin, 'latin1')) || bytes.includes(Buffer.from(pin, 'utf16le'));
}

describe('secrets campaign', () => {
  test('no stored value, records page, backup, export or profile file holds the PIN in clear', async () => {
    const root = tempFolder();
    let failures = [];
    let checked = 0;
    try {
      const app = await startApp(root);
      const p = page(app.session);
      await p.openAsOwner('admin', PRIMERO);
      await p.type(sel.tid('cambiar-nuevo'), SEGUNDO);
      await p.type(sel.tid('cambiar-repetir'), `${SEGUNDO}\uE007`);
      await p.waitForText(sel.tid('cambiar-mensaje'), '✓ Clave actualizada');
      await p.click(sel.tid('bloquear'));
      await p.openAsOwner('admin', SEGUNDO);
      // An export, and a backup holding the new PIN's digest.
      await p.click(sel.tid('respaldo-descargar'));
      const descargas = join(root, 'descargas');
      await waitFor(() => existsSync(descargas) && readdirSync(descargas).some((n) => n.endsWith('.json')), 10000, 'the export');
      const digest = (await storedTexts(app.session)).dulce_pin;
      assert.match(digest, /^pbkdf2-sha256\$/);
      await p.click(sel.tid('respaldar-ahora'));
      await waitFor(() => backupHolds(backupsFolder(root), digest), 10000, 'a backup with the new PIN');

      ({ failures, checked } = await pinsInClear(app, root, [PRIMERO, SEGUNDO]));
    } finally {
      removeFolder(root);
    }
    reportCampaign('secrets', { runs: checked, failures });
    assert.deepEqual(failures, []);
    assert.ok(checked > 5, `files were read (${checked})`);
  });

  test('a plain PIN from an older export or automatic backup is stored only as its digest', async () => {
    const root = tempFolder();
    const fuera = tempFolder();
    const copia = join(backupsFolder(root), 'zumi-reposteria-20991231-120000.json');
    let failures = [];
    let checked = 0;
    try {
      const app = await startApp(root);
      const p = page(app.session);
      await p.openAsOwner('admin', PRIMERO);

      // The export of an older version, with its PIN in clear, imported.
      const exportado = join(fuera, 'ZUMI-reposteria-respaldo-viejo.json');
      writeFileSync(exportado, JSON.stringify({ app: 'zumi-reposteria', v: 1, fecha: new Date().toISOString(),
        data: { dulce_theme: 'light', dulce_pin: IMPORTADO } }));
      await app.session.type(await app.session.find(sel.tid('respaldo-archivo')), exportado);
      await alerta(app);
      await acceptDialog(app.session);
      assert.equal(await alerta(app), '✓ Respaldo restaurado. La app se recargará.');
      await acceptDialog(app.session);
      await recargado(app);
      assert.match((await storedTexts(app.session)).dulce_pin, /^pbkdf2-sha256\$/);
      await p.openAsOwner('admin', IMPORTADO); // the digest opens with the PIN of the file

      // An older automatic backup, with its PIN in clear, restored from the list.
      mkdirSync(backupsFolder(root), { recursive: true });
      writeFileSync(copia, JSON.stringify({ app: 'varazivede', ver: 1, ts: 1, data: { dulce_theme: '"dark"', dulce_pin: RESTAURADO } }));
      await p.click(sel.nav('home'));
      await p.click(sel.nav('admin'));
      await p.click(`[data-copia="${basename(copia)}"]`);
      await acceptDialog(app.session);
      await waitFor(async () => (await storedTexts(app.session).catch(() => ({}))).dulce_theme === '"dark"', 10000, 'the restored backup');
      await recargado(app);
      assert.match((await storedTexts(app.session)).dulce_pin, /^pbkdf2-sha256\$/);
      await p.openAsOwner('admin', RESTAURADO);
      const digest = (await storedTexts(app.session)).dulce_pin;
      await p.click(sel.tid('respaldar-ahora'));
      await waitFor(() => backupHolds(backupsFolder(root), digest), 10000, 'a backup with the restored PIN\'s digest');

      // The old backup placed by hand is the owner's file, not one the program wrote.
      ({ failures, checked } = await pinsInClear(app, root, [IMPORTADO, RESTAURADO], [copia]));
    } finally {
      removeFolder(root);
      removeFolder(fuera);
    }
    reportCampaign('secrets', { runs: checked, failures });
    assert.deepEqual(failures, []);
    assert.ok(checked > 5, `files were read (${checked})`);
  });
});
