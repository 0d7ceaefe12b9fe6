// The browser shell on Linux, end to end: the program serves the page on loopback and opens
// Chromium in app mode. The records, backups and exports work as in the GTK window, and
// nothing but that window gets in.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, lstatSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { createServer, request as httpRequest } from 'node:http';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { removeFolder, tempFolder } from '../e2e/lib/app.mjs';
import { backupFiles, backupsFolder } from '../e2e/lib/backups.mjs';
import { waitFor } from '../e2e/lib/wait.mjs';
import { acceptDialog, page, sel } from '../e2e/lib/page.mjs';
import { applyOps, storedText } from '../e2e/lib/records.mjs';
import { PRODUCTOS_INIT } from '../../page/src/catalogue/seed.js';
import { CHROMIUM_FLAGS, browserHost, chromium, processesWith, startBrowserShell } from './lib.mjs';

const PIN = '3691';
const BROWNIE = 4;
const tile = (id) => `[data-testid="vender-tile"][data-id="${id}"]`;

/** One raw HTTP request, with whatever Host and headers a test wants to send. */
function raw(origin, { method = 'GET', path = '/', headers = {}, body } = {}) {
  const { hostname, port } = new URL(origin);
  return new Promise((ok, fail) => {
    const req = httpRequest({ host: hostname, port, method, path, headers }, (res) => {
      let text = '';
      res.on('data', (d) => (text += d));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, text }));
    });
    req.on('error', fail);
    if (body !== undefined) req.setHeader('content-length', Buffer.byteLength(body));
    if (body !== undefined) req.write(body);
    req.end();
  });
}

/** The `--app=` argument of the browser started on `profile`. */
const appArgumentOf = (profile) => {
  for (const pid of processesWith(`--user-data-dir=${profile}`)) {
    const found = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').find((a) => a.startsWith('--app='));
    if (found) return found.slice('--app='.length);
  }
  return null;
};

/** The command lines of every process on this computer. */
const everyCommandLine = () => readdirSync('/proc').filter((n) => /^\d+$/.test(n)).map((pid) => {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, 'utf8');
  } catch {
    return '';
  }
});

describe('the browser shell', () => {
  const root = tempFolder('zumi-navegador-');
  const descargas = join(root, 'descargas');
  const profile = join(root, 'data', 'com.zumi.varazivede', 'perfil-navegador');
  const launchPage = join(profile, 'abrir-zumi.html');
  // The launch secret the page on disk holds now: the next window's.
  const nextLaunchSecret = () => /name="clave" value="([0-9a-f]{64})"/.exec(readFileSync(launchPage, 'utf8'))?.[1];
  let app;
  let p;

  before(async () => {
    app = await startBrowserShell(root);
    p = page(app.session);
  });
  after(async () => {
    await app?.crash().catch(() => {});
    removeFolder(root);
  });

  test('starts in its own app window and draws Inicio', async () => {
    await p.waitFor(sel.screen('home'));
    assert.equal(await app.session.execute('return document.title'), 'ZUMI · Vozivorero & Tortas');
    assert.match(await app.origin(), /^http:\/\/127\.0\.0\.1:\d+$/);
    assert.deepEqual((await app.session.windowHandles()).length, 1);
    const [cookie] = await app.session.cookies();
    assert.equal(cookie.name, 'zumi_sesion');
    assert.equal(cookie.httpOnly, true);
    assert.equal(cookie.sameSite, 'Strict');
  });

  test('no secret is on any command line: the browser starts on a launch page only the owner reads', async () => {
    assert.equal(appArgumentOf(profile), pathToFileURL(launchPage).href);
    assert.equal(statSync(launchPage).mode & 0o777, 0o600);
    const next = nextLaunchSecret();
    assert.match(next ?? '', /^[0-9a-f]{64}$/, 'the page on disk holds the next secret');
    const { value: session } = (await app.session.cookies()).find((c) => c.name === 'zumi_sesion');
    for (const line of everyCommandLine()) {
      assert.ok(!line.includes(session), `the session on a command line: ${line}`);
      assert.ok(!line.includes(next), `the launch secret on a command line: ${line}`);
      assert.doesNotMatch(line, /abrir\/[0-9a-f]{64}/);
    }
    // Nor in the window's history: the launch was a form's POST, replaced by the page.
    assert.equal(await app.session.execute('return location.pathname'), '/');
  });

  test('a sale rung up survives the program and its browser killed', async () => {
    const answer = await applyOps(app.session, [
      { op: 'list', k: 'dulce_productos', items: PRODUCTOS_INIT.map((x) => JSON.stringify(x.id === BROWNIE ? { ...x, stock: 20 } : x)) },
    ]);
    assert.ok(!('error' in answer), answer.error);
    await app.session.refresh();
    await waitFor(() => p.exists(sel.screen('home')).catch(() => false), 20000, 'the reloaded page');
    await p.click(sel.nav('vender'));
    await p.click(tile(BROWNIE));
    await p.waitForText(sel.tid('cobrar'), 'Cobrar $2,00');
    await p.click(sel.tid('cobrar'));
    await p.waitFor(sel.tid('venta-hecha'));
    await app.crash();

    app = await startBrowserShell(root);
    p = page(app.session);
    const ventas = JSON.parse((await storedText(app.session, 'dulce_ventas')) ?? '[]');
    assert.equal(ventas.length, 1);
    assert.equal(ventas[0].total, 2);
  });

  test('a backup is written, and restoring it brings the records back', async () => {
    await applyOps(app.session, [{ op: 'set', k: 'dulce_prueba', text: '"antes"' }]);
    await p.openAsOwner('admin', PIN);
    await p.click(sel.tid('respaldar-ahora'));
    await p.waitForText(sel.tid('copias-estado'), 'Copia guardada ✓');
    assert.ok(backupFiles(backupsFolder(root)).length >= 1);
    await applyOps(app.session, [{ op: 'set', k: 'dulce_prueba', text: '"después"' }]);
    await p.click('[data-copia]');
    await waitFor(() => acceptDialog(app.session).catch(() => false), 5000, 'the restore question');
    await waitFor(async () => (await storedText(app.session, 'dulce_prueba').catch(() => null)) === '"antes"', 10000, 'the restore');
    await waitFor(() => p.exists(sel.screen('home')).catch(() => false), 10000, 'Inicio after the reload');
  });

  test('the export is saved through the host, in the folder the test build names', async () => {
    await p.openAsOwner('admin', PIN);
    await p.click(sel.tid('respaldo-descargar'));
    const nombre = await waitFor(() => existsSync(descargas) &&
      readdirSync(descargas).find((n) => /^ZUMI-reposteria-respaldo-.*\.json$/.test(n)), 15000, 'the export file');
    const contenido = await waitFor(() => {
      try {
        return JSON.parse(readFileSync(join(descargas, nombre), 'utf8'));
      } catch {
        return null;
      }
    }, 10000, 'the whole export');
    assert.match(JSON.stringify(contenido.data), /\\"total\\":2|"total":2/);
  });

  test('lets no other process in, whatever it knows', async () => {
    const origin = await app.origin();
    const { value: session } = (await app.session.cookies()).find((c) => c.name === 'zumi_sesion');
    const cookie = `zumi_sesion=${session}`;
    const json = { 'content-type': 'application/json' };
    const tries = [
      ['the page with the cookie', { headers: { cookie } }],
      ['the bridge with the cookie', { method: 'POST', path: '/zumi/puente', headers: { ...json, cookie, origin }, body: '{"cmd":"backup_list","args":{}}' }],
      ['the next launch secret', { method: 'POST', path: '/abrir', headers: { 'content-type': 'application/x-www-form-urlencoded', origin: 'null' }, body: `clave=${nextLaunchSecret()}` }],
    ];
    // This test's own process is not the program's browser: closed unread, answered nothing.
    for (const [what, options] of tries) await assert.rejects(raw(origin, options), what);
    // The window itself goes on being answered, and the secret is still the next window's.
    await p.openAsOwner('admin', PIN);
    assert.match(nextLaunchSecret() ?? '', /^[0-9a-f]{64}$/);
  });

  test('a page on another loopback port, open in the same browser, can neither call nor read', async () => {
    const origin = await app.origin();
    const evil = createServer((req, res) => {
      res.setHeader('content-type', 'text/html');
      res.end('<!doctype html><title>otra</title><p>otra</p>');
    });
    await new Promise((ok) => evil.listen(0, '127.0.0.1', ok));
    const evilOrigin = `http://127.0.0.1:${evil.address().port}`;
    const before = await app.session.windowHandles();
    try {
      await app.session.execute(`window.__prueba = window.open('about:blank')`); // refused by the shell
      assert.deepEqual(await app.session.windowHandles(), before, 'window.open opens nothing');
      // A second tab of the same browser (the cookie jar is the same) at the other port.
      const { handle } = await app.session.newWindow();
      await app.session.switchTo(handle);
      await app.session.navigate(`${evilOrigin}/`);
      const tries = await app.session.executeAsync(`
        const done = arguments[arguments.length - 1];
        const target = arguments[0];
        const body = JSON.stringify({ cmd: 'backup_write', args: { name: 'malo.json', contents: 'x' } });
        Promise.allSettled([
          fetch(target + '/zumi/puente', { method: 'POST', credentials: 'include', headers: { 'content-type': 'application/json' }, body }),
          fetch(target + '/zumi/puente', { method: 'POST', mode: 'no-cors', credentials: 'include', headers: { 'content-type': 'text/plain' }, body }),
          fetch(target + '/registros', { credentials: 'include' }).then((r) => r.text()),
        ]).then((all) => done(all.map((r) => r.status + ':' + (r.value && typeof r.value === 'string' ? r.value.slice(0, 20) : ''))));`,
      [origin]);
      assert.equal(tries[0], 'rejected:', 'the JSON call never gets an answer to read');
      assert.equal(tries[2], 'rejected:', 'the records cannot be read');
      assert.ok(!existsSync(join(backupsFolder(root), 'malo.json')), 'no call went through');
      await app.session.closeWindow();
      await app.session.switchTo(before[0]);
    } finally {
      evil.close();
    }
  });

  test('an https: link goes to the system browser; other ways out go nowhere', async () => {
    const before = await app.session.windowHandles();
    const url = await app.origin();
    await app.session.execute(`
      for (const href of ['https://wa.me/584141234567?text=Hola', 'http://ejemplo.invalid/', 'file:///etc/passwd']) {
        const a = document.createElement('a');
        a.href = href;
        a.target = '_blank';
        document.body.appendChild(a);
        a.click();
        a.remove();
      }
      window.open('https://ejemplo.invalid/otra');`);
    const enlaces = join(root, 'enlaces.txt');
    await waitFor(() => existsSync(enlaces) && readFileSync(enlaces, 'utf8').split('\n').filter(Boolean).length === 2, 10000, 'the links');
    assert.deepEqual(readFileSync(enlaces, 'utf8').split('\n').filter(Boolean),
      ['https://wa.me/584141234567?text=Hola', 'https://ejemplo.invalid/otra']);
    assert.deepEqual(await app.session.windowHandles(), before, 'no window of the app opened');
    assert.equal(await app.session.execute('return location.origin'), url);
  });

  test('a launch refused in the window starts the window again', async () => {
    const origin = await app.origin();
    // An old launch page, brought back into the window: its secret is long used.
    const old = `<form method="post" action="${origin}/abrir"><input name="clave" value="${'0'.repeat(64)}"></form>` +
      '<script>document.forms[0].submit()</script>';
    await app.session.navigate(`data:text/html,${encodeURIComponent(old)}`).catch(() => {});
    await app.reattach();
    p = page(app.session);
    await p.waitFor(sel.screen('home'));
    assert.equal(await app.session.execute('return location.pathname'), '/');
    assert.equal(app.program.exitCode, null, 'the program runs on');
    assert.equal((await app.session.windowHandles()).length, 1);
  });

  test('a second start opens no second window', async () => {
    const second = spawnSync(browserHost, ['--navegador=/usr/bin/chromium', root], { encoding: 'utf8', timeout: 20000 });
    assert.equal(second.status, 0);
    assert.match(second.stderr, /ZUMI ya está abierto/);
    assert.equal((await app.session.windowHandles()).length, 1);
  });

  test('closing the window ends the program', async () => {
    await app.close();
    assert.equal(app.program.exitCode, 0);
    app = null;
  });
});

describe('the browser shell when its browser cannot show it', () => {
  const roots = [];
  after(() => roots.forEach(removeFolder));
  const start = (root, browser) => spawnSync(browserHost, [`--navegador=${browser}`, root], { encoding: 'utf8', timeout: 60000 });

  test('a browser that ends at once is told of, not left silent', () => {
    const root = tempFolder('zumi-navegador-breve-');
    roots.push(root);
    const run = start(root, '/bin/true');
    assert.equal(run.status, 101, run.stderr);
    assert.match(run.stderr, /error al ejecutar la aplicación ZUMI: el navegador se cerró antes de mostrar ZUMI/);
  });

  test('a browser the program cannot recognise as its own is told of, not waited for', async () => {
    const root = tempFolder('zumi-navegador-ajeno-');
    roots.push(root);
    const profile = join(root, 'data', 'com.zumi.varazivede', 'perfil-navegador');
    // A browser that leaves the program's process tree at once: none of its connections is let in.
    const detached = join(root, 'navegador-aparte.sh');
    writeFileSync(detached, `#!/bin/sh\n( setsid ${chromium} "$@" >/dev/null 2>&1 </dev/null & )\nexec sleep 600\n`, { mode: 0o700 });
    try {
      const run = spawnSync(browserHost, [`--navegador=${detached}`, ...CHROMIUM_FLAGS.map((a) => `--arg-navegador=${a}`), root],
        { encoding: 'utf8', timeout: 120000 });
      assert.equal(run.status, 101, run.stderr);
      assert.match(run.stderr, /el navegador no se dio a conocer al servidor local/);
    } finally {
      for (const pid of processesWith(`--user-data-dir=${profile}`)) {
        try { process.kill(pid, 'SIGKILL'); } catch { /* gone */ }
      }
    }
  });

  test('a browser already running on the profile is told of, and left alone', async () => {
    const root = tempFolder('zumi-navegador-ocupado-');
    roots.push(root);
    const profile = join(root, 'data', 'com.zumi.varazivede', 'perfil-navegador');
    const other = spawn(chromium, [...CHROMIUM_FLAGS, `--user-data-dir=${profile}`, 'about:blank'], { stdio: 'ignore' });
    try {
      await waitFor(() => { try { return lstatSync(join(profile, 'SingletonLock')).isSymbolicLink(); } catch { return false; } }, 30000, 'the other browser');
      const run = start(root, chromium);
      assert.equal(run.status, 101, run.stderr);
      assert.match(run.stderr, /el perfil del navegador está en uso/);
      assert.equal(other.exitCode, null, 'the browser already there runs on');
    } finally {
      other.kill('SIGKILL');
    }
  });
});
