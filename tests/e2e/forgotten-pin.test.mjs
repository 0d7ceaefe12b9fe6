// `zumi --olvide-la-clave` on the real program's records: refused while it runs, and once it is
// closed the PIN goes, every record stays, and the next protected screen asks for a new PIN.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { testHost } from './lib/build.mjs';
import { backupFiles, backupsFolder, readBackup } from './lib/backups.mjs';
import { page, sel } from './lib/page.mjs';
import { storedTexts, writeStored } from './lib/records.mjs';

const forgetPin = (root, typed) =>
  spawnSync(testHost, ['--olvide-la-clave', root], { input: typed, encoding: 'utf8', timeout: 20000 });

test('a forgotten PIN is cleared from the command line, records unchanged', async () => {
  const root = tempFolder();
  let app = await startApp(root);
  try {
    await page(app.session).openAsOwner('admin', '3791');
    await writeStored(app.session, { dulce_gastos: [{ id: 7, desc: 'Harina', monto: 12.5 }] });
    const before = await storedTexts(app.session);
    assert.match(before.dulce_pin ?? '', /\S/);

    const refused = forgetPin(root, 'si\n');
    assert.equal(refused.status, 1, refused.stdout + refused.stderr);
    assert.match(refused.stdout, /ZUMI está abierto/);
    await app.stop();
    app = null;

    const no = forgetPin(root, 'no\n');
    assert.equal(no.status, 0);
    assert.match(no.stdout, /No se borró nada/);

    const backupsBefore = backupFiles(backupsFolder(root));
    const done = forgetPin(root, 'si\n');
    assert.equal(done.status, 0, done.stdout + done.stderr);
    assert.match(done.stdout, /la clave de dueño se borró/);
    const made = backupFiles(backupsFolder(root)).filter((n) => !backupsBefore.includes(n));
    assert.equal(made.length, 1);
    assert.equal(readBackup(backupsFolder(root), made[0]).data.dulce_pin, before.dulce_pin);

    app = await startApp(root);
    const after = await storedTexts(app.session);
    const { dulce_pin: _gone, ...kept } = before;
    assert.deepEqual(after, kept);
    const p = page(app.session);
    await p.click(sel.nav('admin'));
    await p.waitFor(sel.tid('pin-nuevo'));
  } finally {
    await app?.stop();
    removeFolder(root);
  }
});
