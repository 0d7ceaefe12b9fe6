// Secrets campaign: after the owner creates a PIN and changes it, no file the program keeps or
// writes (records, their journal, backups, the export, the web view's own profile and
// storage) holds either PIN in clear.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { backupFiles, backupsFolder, removeFolder, startApp, tempFolder, waitFor } from './lib/app.mjs';
import { reportCampaign } from './lib/faults.mjs';
import { page, sel } from './lib/page.mjs';
import { storedTexts } from './lib/records.mjs';

// Six digits, so that a chance match in other figures is next to impossible.
const PRIMERO = '583927';
const SEGUNDO = '649158';

function filesUnder(folder) {
  const files = [];
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) files.push(...filesUnder(path));
    else if (entry.isFile()) files.push(path);
  }
  return files;
}

// Where the PIN shows in a file's bytes, as ASCII or as the UTF-16 text web storage keeps.
function holds(bytes, pin) {
  return bytes.includes(Buffer.from(pin, 'latin1')) || bytes.includes(Buffer.from(pin, 'utf16le'));
}

describe('secrets campaign', () => {
  test('no stored value, records page, backup, export or profile file holds the PIN in clear', async () => {
    const root = tempFolder();
    const failures = [];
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
      await waitFor(() => backupFiles(backupsFolder(root)).some((n) => readFileSync(join(backupsFolder(root), n), 'utf8').includes(digest)),
        10000, 'a backup with the new PIN');

      for (const [key, text] of Object.entries(await storedTexts(app.session))) {
        for (const pin of [PRIMERO, SEGUNDO]) if (text.includes(pin)) failures.push(`the stored value ${key} holds ${pin}`);
      }
      // Files are read while the program runs (its journal as it stands) and after it ends.
      for (const when of ['running', 'ended']) {
        if (when === 'ended') await app.stop();
        for (const file of filesUnder(root)) {
          if (statSync(file).size > 200 * 1024 * 1024) continue;
          const bytes = readFileSync(file);
          checked++;
          for (const pin of [PRIMERO, SEGUNDO]) if (holds(bytes, pin)) failures.push(`${file.slice(root.length)} holds ${pin} (${when})`);
        }
      }
    } finally {
      removeFolder(root);
    }
    reportCampaign('secrets', { runs: checked, failures });
    assert.deepEqual(failures, []);
    assert.ok(checked > 5, `files were read (${checked})`);
  });
});
