// The real program: backups on disk, records across restarts, one instance, the bridge.
import { test, describe, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { storedText, storedTexts, writeStored } from './lib/records.mjs';
import { freePort, removeFolder, SIN_GPU, startApp, tempFolder } from './lib/app.mjs';
import { buildDir, testHost } from './lib/build.mjs';
import { backupFiles, backupsFolder, readBackup } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';

const BACKUP_NAME = /^zumi-reposteria-\d{8}-\d{6}\.json\.zz$/;

function runToExit(cmd, args, env, ms = 15000) {
  return new Promise((ok, fail) => {
    const child = spawn(cmd, args, { env: { ...process.env, ...SIN_GPU, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    child.stdout.on('data', (d) => (output += d));
    child.stderr.on('data', (d) => (output += d));
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      fail(new Error(`${cmd} did not exit: ${output}`));
    }, ms);
    child.on('exit', (code) => {
      clearTimeout(timer);
      ok({ code, output });
    });
  });
}

// The program's sandboxed web processes may still write their cache a moment after it ends.
function removeWhenFree(folder) {
  return waitFor(() => {
    try {
      removeFolder(folder);
      return true;
    } catch {
      return false;
    }
  }, 10000, `${folder} removed`);
}

function windowsTitled(title) {
  const tree = execFileSync('xwininfo', ['-root', '-tree'], { encoding: 'utf8' });
  return tree.split('\n').filter((line) => line.includes(`"${title}"`)).length;
}

describe('the test build', () => {
  const root = tempFolder();
  let app;
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('writes a restore point of the page\'s keys four seconds after the page shows', async () => {
    app = await startApp(root);
    const folder = backupsFolder(root);
    const [name] = await waitFor(() => backupFiles(folder).length && backupFiles(folder), 20000, 'a backup');
    assert.match(name, BACKUP_NAME);
    const backup = readBackup(folder, name);
    assert.deepEqual(Object.keys(backup), ['app', 'ver', 'ts', 'data']);
    assert.equal(backup.app, 'varazivede');
    assert.equal(backup.ver, 2, 'a restore point');
    const stored = await storedTexts(app.session);
    assert.ok('dulce_theme' in backup.data, 'the shell writes its keys at start');
    for (const [key, text] of Object.entries(backup.data)) {
      assert.ok(key.startsWith('dulce_'));
      assert.equal(text, stored[key], `${key} is carried as its stored text`);
    }
  });

  test('the bridge rejects an unknown command and names a missing argument', async () => {
    const result = await app.session.executeAsync(`
      const done = arguments[arguments.length - 1];
      const settle = (p) => p.then((v) => ({ ok: v }), (e) => ({ error: String(e && e.message || e) }));
      Promise.all([
        settle(window.__ZUMI__.invoke('borrar_todo', {})),
        settle(window.__ZUMI__.invoke('backup_read', {})),
        settle(window.__ZUMI__.invoke('backup_write', { name: 'x.json', contents: 5 })),
        settle(window.__ZUMI__.invoke('backup_list', {})),
      ]).then(done);`);
    const [unknown, missing, notText, listed] = result;
    assert.ok(unknown.error, 'unknown command rejects');
    assert.match(missing.error, /backup_read.*name/);
    assert.match(notText.error, /backup_write.*contents/);
    assert.ok(Array.isArray(listed.ok));
  });

  test('the page cannot run inline script (content-security policy)', async () => {
    const ran = await app.session.execute(`
      const s = document.createElement('script');
      s.textContent = 'window.__inline = true';
      document.head.appendChild(s);
      return window.__inline === true;`);
    assert.equal(ran, false);
  });

  test('a second start opens no second window and exits 0', async () => {
    assert.equal(windowsTitled('ZUMI · Vozivorero & Tortas'), 1);
    const second = await runToExit(testHost, [root], {});
    assert.equal(second.code, 0, second.output);
    assert.equal(windowsTitled('ZUMI · Vozivorero & Tortas'), 1);
    assert.ok(await app.session.execute('return !!document.querySelector("#root > *")'), 'the first keeps running');
  });

  test('the window starts at 1280 × 800 and cannot be made smaller than 900 × 600', async () => {
    assert.deepEqual(await app.session.execute('return [innerWidth, innerHeight]'), [1280, 800]);
    await app.session.setWindowRect({ width: 700, height: 400 });
    const [w, h] = await app.session.execute('return [innerWidth, innerHeight]');
    assert.ok(w >= 900 && h >= 600, `${w} × ${h}`);
    await app.session.setWindowRect({ width: 1280, height: 800 });
  });

  test('the page asks for Venezuelan Spanish first', async () => {
    assert.equal(await app.session.execute('return navigator.language'), 'es-VE');
  });

  test('the view never leaves its origin, and no window opens for other addresses', async () => {
    const result = await app.session.execute(`
      const opened = window.open('file:///etc/hosts');
      location.href = 'file:///etc/hosts';
      return opened === null;`);
    assert.equal(result, true);
    await new Promise((ok) => setTimeout(ok, 500));
    assert.equal(await app.session.execute('return location.href'), 'zumi://app/index.html');
  });

  test('a download is saved under its suggested name, never over an existing file', async () => {
    const save = () => app.session.execute(`
      const a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob(['fecha,total\\n2026-12-15,12.50\\n'], { type: 'text/csv' }));
      a.download = '../reporte.csv';
      document.body.appendChild(a);
      a.click();
      a.remove();`);
    const folder = join(root, 'descargas');
    const files = () => (existsSync(folder) ? readdirSync(folder).filter((n) => !n.endsWith('.wkdownload')).sort() : []);
    await save();
    await waitFor(() => files().length === 1 && readFileSync(join(folder, 'reporte.csv'), 'utf8').length > 0, 10000, 'the download');
    await save();
    await waitFor(() => files().length === 2, 10000, 'the second download');
    assert.deepEqual(files(), ['reporte (1).csv', 'reporte.csv']);
    assert.equal(readFileSync(join(folder, 'reporte.csv'), 'utf8'), 'fecha,total\n2026-12-15,12.50\n');
  });

  test('a value written in one run is there in the next', async () => {
    await writeStored(app.session, { dulce_prueba: { hola: 'mundo' } });
    await app.stop();
    app = await startApp(root);
    assert.deepEqual(JSON.parse(await storedText(app.session, 'dulce_prueba')), { hola: 'mundo' });
  });
});

describe('the shipped program', () => {
  test('without a display it says why on stderr and exits 101', async () => {
    const env = { DISPLAY: '', WAYLAND_DISPLAY: '', HOME: tempFolder('zumi-home-') };
    const run = await runToExit(join(buildDir, 'zumi'), [], env);
    removeFolder(env.HOME);
    assert.equal(run.code, 101);
    assert.match(run.output, /^error al ejecutar la aplicación ZUMI: .+/m);
  });

  test('writes its first backup soon after start (four seconds after the first writes) under the user\'s data folder', async () => {
    const home = tempFolder('zumi-home-');
    const child = spawn(join(buildDir, 'zumi'), [], {
      env: { ...process.env, ...SIN_GPU, HOME: home, XDG_DATA_HOME: join(home, 'datos'), XDG_CACHE_HOME: join(home, 'cache') },
      stdio: 'ignore',
    });
    try {
      const folder = join(home, 'datos', 'com.zumi.varazivede', 'copias');
      const names = await waitFor(() => backupFiles(folder).length && backupFiles(folder), 20000, 'a backup');
      assert.match(names[0], BACKUP_NAME);
      assert.ok(existsSync(join(home, 'datos', 'com.zumi.varazivede', 'perfil-web')), 'profile under the data folder');
    } finally {
      child.kill('SIGTERM');
      await new Promise((ok) => (child.exitCode !== null ? ok() : child.once('exit', ok)));
      await removeWhenFree(home);
    }
  });

  test('ignores the inspector and resource-overlay variables of its environment', async () => {
    const home = tempFolder('zumi-home-');
    const port = await freePort();
    // A page that would replace the shop's: it writes no records, so no backup would come.
    const overlay = join(home, 'otra');
    mkdirSync(overlay);
    writeFileSync(join(overlay, 'index.html'), '<!doctype html><title>otra</title><p>otra página</p>');
    const child = spawn(join(buildDir, 'zumi'), [], {
      env: {
        ...process.env, ...SIN_GPU, HOME: home, XDG_DATA_HOME: join(home, 'datos'), XDG_CACHE_HOME: join(home, 'cache'),
        WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${port}`,
        G_RESOURCE_OVERLAYS: `/com/zumi/varazivede/page=${overlay}`,
      },
      stdio: 'ignore',
    });
    try {
      const folder = join(home, 'datos', 'com.zumi.varazivede', 'copias');
      await waitFor(() => backupFiles(folder).length, 20000, 'a backup written by the shop\'s own page');
      const inspector = await fetch(`http://127.0.0.1:${port}/`).then((r) => `answered ${r.status}`, () => 'closed');
      assert.equal(inspector, 'closed');
    } finally {
      child.kill('SIGTERM');
      await new Promise((ok) => (child.exitCode !== null ? ok() : child.once('exit', ok)));
      await removeWhenFree(home);
    }
  });
});
