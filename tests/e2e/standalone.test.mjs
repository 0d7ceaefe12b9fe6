// The built page on its own, served over http to a plain WebKit browser: no host, no bridge.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve } from 'node:path';
import { freePort, SIN_GPU } from './lib/app.mjs';
import { waitFor } from './lib/wait.mjs';
import { newSession } from './lib/webdriver.mjs';

const dist = resolve('page/dist');
const browser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.woff2': 'font/woff2', '.woff': 'font/woff' };

describe('the page outside the program', () => {
  let server;
  let driver;
  let session;
  let base;
  before(async () => {
    server = createServer(async (req, res) => {
      const path = normalize(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
      try {
        const body = await readFile(join(dist, path));
        res.writeHead(200, { 'content-type': types[extname(path)] ?? 'application/octet-stream' });
        res.end(body);
      } catch {
        res.writeHead(404).end();
      }
    });
    await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
    base = `http://127.0.0.1:${server.address().port}`;
    const port = await freePort();
    driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore', env: { ...process.env, ...SIN_GPU } });
    const driverBase = `http://127.0.0.1:${port}`;
    await waitFor(() => fetch(`${driverBase}/status`).then((r) => r.ok, () => false), 10000, 'WebKitWebDriver');
    session = await newSession(driverBase, { 'webkitgtk:browserOptions': { binary: browser, args: ['--automation'] } });
  });
  after(async () => {
    await session?.close();
    driver?.kill();
    server?.close();
  });

  test('shows the shell, keeps records in the browser and makes no backups', async () => {
    await session.navigate(`${base}/index.html`);
    await waitFor(() => session.execute('return !!document.querySelector("#root [data-screen=home]")'), 15000, 'the shell');
    assert.equal(await session.execute('return document.title'), 'ZUMI · Vozivorero');
    assert.equal(await session.execute('return typeof window.__ZUMI__'), 'undefined');
    assert.equal(await session.execute('return localStorage.getItem("dulce_theme")'), '"dark"');
    // The backup widget stays hidden without the host.
    await session.execute('document.querySelector("[data-nav=admin]").click()');
    await waitFor(() => session.execute('return !!document.querySelector("[data-testid=pin-nuevo]")'), 5000, 'the gate');
    assert.equal(await session.execute('return !!document.querySelector("[data-testid=respaldar-ahora]")'), false);
  });
});
