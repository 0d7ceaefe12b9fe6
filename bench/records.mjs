// The records in the host's database with long histories (1,000, 10,000 and 100,000 sales),
// in the real program: adding one sale (the page thread's time and the time until it is
// committed), start-up to the shell drawn against an empty store, the host's time to write
// a backup, and the size of the database. Prints figures; asserts nothing.
import { build } from 'esbuild';
import { statSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { removeFolder, startApp, tempFolder } from '../tests/e2e/lib/app.mjs';
import { applyOps } from '../tests/e2e/lib/records.mjs';
import { sales } from './lib/history.mjs';

const SIZES = [1000, 10000, 100000];
const ADDS = 15;
const STARTS = 3;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const here = fileURLToPath(new URL('.', import.meta.url));

// The page's own store module, bundled to run inside the real page against the real bridge.
const storeCode = (
  await build({
    entryPoints: [join(here, '../page/src/store/hostStore.js')],
    bundle: true,
    format: 'iife',
    globalName: 'ZumiBench',
    write: false,
  })
).outputFiles[0].text;

async function seed(session, list) {
  const texts = list.map((v) => JSON.stringify(v));
  const chunk = 10000;
  await applyOps(session, [{ op: 'list', k: 'dulce_ventas', items: texts.slice(0, chunk) }]);
  for (let at = chunk; at < texts.length; at += chunk) {
    const answer = await applyOps(session, [
      { op: 'splice', k: 'dulce_ventas', at, del: 0, keep: 0, items: texts.slice(at, at + chunk) },
    ]);
    if ('error' in answer) throw new Error(answer.error);
  }
}

async function startupMs(root) {
  const times = [];
  for (let i = 0; i < STARTS; i++) {
    const t0 = performance.now();
    const app = await startApp(root, { animations: true });
    times.push(performance.now() - t0);
    await app.stop();
  }
  return median(times);
}

function databaseBytes(root) {
  const file = join(root, 'data', 'com.zumi.varazivede', 'registros.sqlite3');
  let bytes = 0;
  for (const suffix of ['', '-wal']) {
    try {
      bytes += statSync(file + suffix).size;
    } catch {
      // no journal
    }
  }
  return bytes;
}

const empty = tempFolder();
await (await startApp(empty, { animations: true })).stop();
const emptyStart = await startupMs(empty);
removeFolder(empty);

console.log('Records with a long sales history (median of runs)');
console.log(`start-up, empty store: ${emptyStart.toFixed(0)} ms (process start to the shell drawn, through WebDriver)`);
console.log('   sales | add: store, page thread | add: committed | start-up (+ over empty) | backup write | database');
for (const size of SIZES) {
  const root = tempFolder();
  try {
    let app = await startApp(root, { animations: true });
    await seed(app.session, sales(size, { seed: size }));
    await app.stop();
    const start = await startupMs(root);
    app = await startApp(root, { animations: true });
    // The page allows no eval; the bundled module goes in as part of the script itself.
    const result = await app.session.executeAsync(
      `${storeCode}
       const [adds, done] = arguments;
       (async () => {
         const s = ZumiBench.createHostStore({ bridge: window.__ZUMI__, queueMicrotask: (f) => queueMicrotask(f) });
         if (!(await s.load())) throw new Error('load failed');
         const thread = [];
         const committed = [];
         let list = s.store.get('dulce_ventas', []);
         for (let i = 0; i < adds; i++) {
           const venta = { ...list[0], id: Date.now() + i, ts: Date.now() };
           // The caller builds the new list (the register's own work); the store's part starts here.
           list = [venta, ...list];
           const t0 = performance.now();
           s.store.set('dulce_ventas', list);
           await null; // the change is worked out and sent in the microtask that follows
           thread.push(performance.now() - t0);
           if (!(await s.whenSaved())) throw new Error('not saved');
           committed.push(performance.now() - t0);
         }
         const b0 = performance.now();
         await window.__ZUMI__.invoke('store_backup', {});
         return { thread, committed, backup: performance.now() - b0 };
       })().then(done, (e) => done({ error: String(e) }));`,
      [ADDS],
    );
    if (result.error) throw new Error(result.error);
    await app.stop();
    console.log(
      `${String(size).padStart(8)} | ${median(result.thread).toFixed(2).padStart(20)} ms | ${median(result.committed)
        .toFixed(1)
        .padStart(11)} ms | ${start.toFixed(0).padStart(9)} ms (+${(start - emptyStart).toFixed(0)} ms) | ${result.backup
        .toFixed(0)
        .padStart(9)} ms | ${(databaseBytes(root) / 1048576).toFixed(1)} MiB`,
    );
  } finally {
    removeFolder(root);
  }
}
