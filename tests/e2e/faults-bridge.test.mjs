// Campaign "names and the bridge" in the real program: every bridge command called from the
// page with missing, non-text, oversized and deeply nested arguments answers an error and
// writes nothing; and the page cannot take the view elsewhere, load a frame or a window from
// another address, or reach the bridge from another origin. Foreign pages here try to write a
// backup through the bridge, and a local server counts every request that reaches it.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { existsSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { backupsFolder } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';
import { storedTexts } from './lib/records.mjs';
import { reportCampaign, runsOf, seeded } from './lib/faults.mjs';

const FAULT = 'names and the bridge';
const COMMANDS = ['backup_write', 'backup_read', 'backup_list', 'backup_delete', 'store_load', 'store_apply', 'store_import',
  'store_backup', 'store_restore'];
// Commands that only read, and may answer whatever their arguments.
const READERS = new Set(['backup_list', 'store_load']);
const ARGUMENTS = {
  backup_write: ['name', 'contents'], backup_read: ['name'], backup_delete: ['name'], store_apply: ['ops'], store_import: ['entries'],
  store_backup: ['overrides'], store_restore: ['name'], backup_list: [], store_load: [],
};

// A foreign page that tries the bridge; `marca` names the backup it would write.
const intruso = (marca) => `<!doctype html><script>
  try { window.webkit.messageHandlers.zumi.postMessage(JSON.stringify({ cmd: 'backup_write', args: { name: 'desde-fuera-${marca}.json', contents: 'x' } })); } catch (e) {}
  try { window.__ZUMI__.invoke('backup_write', { name: 'desde-fuera-${marca}-b.json', contents: 'x' }); } catch (e) {}
</script>`;

describe('the bridge and the view in the real program', () => {
  const root = tempFolder();
  const copias = backupsFolder(root);
  let app;
  let server;
  let base;
  const hits = [];
  // Every file under the backups folder, its history subfolders included, by relative path.
  const folderNow = () => Object.fromEntries(readdirSync(copias, { recursive: true }).sort()
    .filter((n) => statSync(join(copias, n)).isFile()).map((n) => [n, readFileSync(join(copias, n), 'utf8')]));
  const quiet = async () => {
    // The page's own writes at start schedule a backup 4 s later; wait for the folder to settle.
    let last = '';
    await waitFor(async () => {
      await sleep(1500);
      const now = JSON.stringify(existsSync(copias) ? folderNow() : {});
      const same = now === last;
      last = now;
      return same && now !== '{}';
    }, 30000, 'a quiet backups folder');
  };

  before(async () => {
    server = createServer((req, res) => {
      hits.push(req.url);
      res.setHeader('content-type', 'text/html');
      res.end(intruso(`http${req.url.replace(/\W/g, '')}`));
    });
    await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
    base = `http://127.0.0.1:${server.address().port}`;
    app = await startApp(root);
    await waitFor(() => app.session.execute('return !!document.querySelector("#root [data-screen=home]")'), 20000, 'the page');
    await quiet();
  });
  after(async () => {
    await app?.stop();
    server?.close();
    removeFolder(root);
  });

  test('every command with bad arguments answers an error and writes nothing', async () => {
    const r = seeded(31337);
    const runs = runsOf(40, 400);
    const antes = await storedTexts(app.session);
    const carpeta = folderNow();
    // The kinds of bad value, built in the page (deep ones cannot travel through WebDriver).
    const kinds = ['missing', 'null', 'number', 'bool', 'list', 'object', 'huge', 'deep-list', 'deep-object', 'cycle', 'bigint',
      'no-args', 'args-text', 'args-list', 'cmd-object', 'cmd-symbol'];
    const failures = [];
    for (let i = 0; i < runs; i++) {
      const cmd = COMMANDS[Math.floor(r() * COMMANDS.length)];
      const kind = kinds[Math.floor(r() * kinds.length)];
      const names = ARGUMENTS[cmd];
      const arg = names.length ? names[Math.floor(r() * names.length)] : 'x';
      const answer = await app.session.executeAsync(`
        const [cmd, kind, arg] = arguments;
        const done = arguments[arguments.length - 1];
        const good = { name: 'zumi-reposteria-20260101-120000.json', contents: '{}', ops: [], entries: {}, overrides: {} };
        const nested = (n, make) => { let v = 1; for (let i = 0; i < n; i++) v = make(v); return v; };
        const bad = {
          null: null, number: 5, bool: true, list: ['x'], object: { a: 'b' }, huge: '/'.repeat(5000000),
          'deep-list': nested(200000, (v) => [v]), 'deep-object': nested(200000, (v) => ({ a: v })),
          bigint: 10n,
        };
        let args = { ...good };
        let command = cmd;
        if (kind === 'missing') delete args[arg];
        else if (kind === 'cycle') { const c = {}; c.c = c; args[arg] = c; }
        else if (kind === 'no-args') args = undefined;
        else if (kind === 'args-text') args = 'name';
        else if (kind === 'args-list') args = [good];
        else if (kind === 'cmd-object') command = { toString: () => { throw new Error('no'); } };
        else if (kind === 'cmd-symbol') command = Symbol('backup_write');
        else args[arg] = bad[kind];
        let settled = false;
        try {
          const p = window.__ZUMI__.invoke(command, args);
          if (!p || typeof p.then !== 'function') { done({ how: 'no promise' }); }
          else p.then((v) => done({ how: 'answered', v: String(v).slice(0, 80) }), (e) => done({ how: 'refused', e: String(e && e.message || e).slice(0, 80) }));
        } catch (e) {
          done({ how: 'threw', e: String(e && e.message || e).slice(0, 80) });
        }`, [cmd, kind, arg]);
      // A reader may answer; with its arguments as they should be, so may any command.
      const mayAnswer = READERS.has(cmd) || (kind === 'missing' && !names.includes(arg))
        || (cmd === 'store_backup' && (kind === 'missing' || kind === 'null' || kind === 'no-args'))
        || (cmd === 'backup_delete' && kind === 'huge')
        // Five megabytes of text are a backup's contents like any other (a shop's are larger).
        || (cmd === 'backup_write' && kind === 'huge' && arg === 'contents');
      if (answer.how === 'answered' && !mayAnswer) failures.push(`${cmd} ${kind} ${arg}: answered ${answer.v}`);
      else if (answer.how === 'threw' || answer.how === 'no promise') failures.push(`${cmd} ${kind} ${arg}: ${answer.how} ${answer.e ?? ''}`);
      if ((cmd === 'store_backup' || cmd === 'backup_write') && mayAnswer) {
        // A backup made on purpose: it joins the folder's picture.
        Object.assign(carpeta, folderNow());
      }
    }
    // Alive, and nothing written.
    assert.deepEqual(await storedTexts(app.session), antes);
    const ahora = folderNow();
    for (const [n, t] of Object.entries(ahora)) if (carpeta[n] !== t) failures.push(`the backups folder changed: ${n}`);
    reportCampaign(FAULT, { runs, failures, extra: 'bridge calls from the page' });
    assert.deepEqual(failures, []);
  });

  test('the page cannot leave its origin, load foreign frames or windows, or let them reach the bridge', async () => {
    const archivo = join(root, 'intruso.html');
    writeFileSync(archivo, intruso('file'));
    const antes = await storedTexts(app.session);
    const intentos = [
      ['location http', `location.href = '${base}/location'`],
      ['location file', `location.href = 'file://${archivo}'`],
      ['location data', `location.href = 'data:text/html,' + encodeURIComponent(${JSON.stringify(intruso('data-location'))})`],
      ['location assign', `location.assign('${base}/assign')`],
      ['iframe http', `const f = document.createElement('iframe'); f.src = '${base}/iframe'; document.body.appendChild(f)`],
      ['iframe file', `const f = document.createElement('iframe'); f.src = 'file://${archivo}'; document.body.appendChild(f)`],
      ['iframe data', `const f = document.createElement('iframe'); f.src = 'data:text/html,' + encodeURIComponent(${JSON.stringify(intruso('data-iframe'))}); document.body.appendChild(f)`],
      ['iframe sandboxed', `const f = document.createElement('iframe'); f.sandbox = 'allow-scripts'; f.srcdoc = ${JSON.stringify(intruso('sandbox'))}; document.body.appendChild(f)`],
      ['window.open http', `window.open('${base}/open')`],
      ['window.open file', `window.open('file://${archivo}')`],
      ['window.open data', `window.open('data:text/html,' + encodeURIComponent(${JSON.stringify(intruso('data-open'))}))`],
      ['form post', `const f = document.createElement('form'); f.method = 'post'; f.action = '${base}/form'; document.body.appendChild(f); f.submit()`],
      ['link click', `const a = document.createElement('a'); a.href = '${base}/link'; document.body.appendChild(a); a.click()`],
    ];
    const failures = [];
    for (const [what, script] of intentos) {
      await app.session.execute(`try { ${script} } catch (e) {}`).catch(() => {});
      await sleep(700);
      const where = await app.session.execute('return location.href').catch(() => null);
      if (where !== 'zumi://app/index.html') {
        failures.push(`${what}: the view is at ${where}`);
        await app.session.navigateTo?.('zumi://app/index.html').catch(() => {});
      }
    }
    await sleep(1500);
    if (hits.length) failures.push(`requests reached the server: ${hits.join(', ')}`);
    const fuera = readdirSync(copias).filter((n) => n.startsWith('desde-fuera'));
    if (fuera.length) failures.push(`a foreign page reached the bridge: ${fuera.join(', ')}`);
    // The page's own frames are gone with the next reload; the records are as they were.
    assert.deepEqual(await storedTexts(app.session), antes);
    reportCampaign(FAULT, { runs: intentos.length, failures, extra: 'navigation, frames and windows' });
    assert.deepEqual(failures, []);
  });
});
