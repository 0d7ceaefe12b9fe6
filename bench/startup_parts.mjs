// Where a start-up's time goes, per size: the records file's whole integrity check and the
// window's query (SQLite's own shell on the same file, after the program ended, cache warm),
// and in the page, from the program's own start: the records' request → text received, its
// size, JSON.parse, and "Inicio" drawn; then the same request and parse again, timed apart.
// Prints one table; asserts nothing. See bench/README.md.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { removeFolder, tempFolder } from '../tests/e2e/lib/app.mjs';
import { catalogue, shop } from './lib/history.mjs';
import { photos, store } from './lib/fixture.mjs';
import { inPage } from './lib/inpage.mjs';
import { timedStart } from './lib/launch.mjs';

const SIZES = (process.env.BENCH_SIZES ?? '0,100000,365000').split(',').map(Number);
// Every product well stocked, as the whole bench's shop is.
const STOCK = 100000;
const STARTS = Number(process.env.BENCH_STARTS ?? 3);
const perDayOf = (size) => (size >= 365000 ? 100 : 50);
const log = (...a) => process.stderr.write(`${a.join(' ')}\n`);
const median = (xs) => {
  const v = xs.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  if (v.length === 0) return NaN;
  const m = Math.floor(v.length / 2);
  return v.length % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
};
const until = Date.now();
let fotos = null;

/** Milliseconds SQLite's shell takes for `sql` on `file` (its own `.timer`, real time). */
function sqliteMs(file, sql) {
  const out = execFileSync('sqlite3', ['-readonly', file], { input: `.timer on\n${sql}\n`, encoding: 'utf8', maxBuffer: 1 << 30 });
  const m = [...out.matchAll(/Run Time: real ([\d.]+)/g)].pop();
  return m ? Number(m[1]) * 1000 : NaN;
}

/** The page's own account of its start, then the records' request and parse once more. */
async function pageParts(session) {
  return inPage(
    session,
    `const rec = performance.getEntriesByType('resource').find((e) => e.name.includes('registros?'));
     const out = { requested: rec ? rec.startTime : NaN, received: rec ? rec.responseEnd : NaN, drawnAt: performance.now() };
     // The request the store makes at start (store/index.js, hostStore.js), compressed.
     const d = new Date();
     const desde = new Date(d.getFullYear(), d.getMonth() - 12, 1).getTime();
     const url = 'registros?desde=' + desde + '&claves=' + encodeURIComponent('dulce_ventas,dulce_devoluciones,dulce_gastos') + '&gz=1';
     const t0 = performance.now();
     const r = await fetch(url, { cache: 'no-store' });
     const t1 = performance.now();
     const text = await new Response(r.body.pipeThrough(new DecompressionStream('gzip'))).text();
     const t2 = performance.now();
     JSON.parse(text);
     const t3 = performance.now();
     Object.assign(out, { answerMs: t1 - t0, fetchMs: t2 - t0, parseMs: t3 - t2, mchars: text.length / 1e6 });
     // What the first half of a split load would cost: today's records of those lists alone.
     const hoy = new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime();
     const t4 = performance.now();
     const today = await (await fetch(url.replace('desde=' + desde, 'desde=' + hoy).replace('&gz=1', ''), { cache: 'no-store' })).text();
     JSON.parse(today);
     out.todayMs = performance.now() - t4;
     return out;`,
  );
}

const rows = [];
for (const size of SIZES) {
  const root = tempFolder('zumi-bench-');
  const scratch = tempFolder('zumi-bench-scratch-');
  try {
    log(`[${size}] seeding…`);
    const app = await timedStart(root, { scratch });
    try {
      fotos ??= await photos(app.session, 8);
      const records = size > 0 ? shop(size, { seed: size, until, fotos, perDay: perDayOf(size), stock: STOCK }) : catalogue({ fotos, stock: STOCK });
      await store(app.session, size > 0 ? records : { dulce_productos: records.productos, dulce_ings: records.ings });
    } finally {
      await app.stop();
    }
    const runs = [];
    for (let i = 0; i < STARTS; i++) {
      const run = await timedStart(root, { scratch });
      const parts = await pageParts(run.session);
      runs.push({ ms: run.ms, ...parts });
      await run.stop();
    }
    const file = join(root, 'data', 'com.zumi.varazivede', 'registros.sqlite3');
    const from = Date.now() - 400 * 86400000;
    const windowSql = `SELECT count(*), sum(length(text)) FROM items WHERE key IN ('dulce_ventas','dulce_devoluciones','dulce_gastos') AND (ts IS NULL OR ts >= ${from});`;
    sqliteMs(file, 'PRAGMA quick_check;'); // the first run warms the cache
    const check = median([0, 1, 2].map(() => sqliteMs(file, 'PRAGMA quick_check;')));
    const query = median([0, 1, 2].map(() => sqliteMs(file, windowSql)));
    const m = (k) => median(runs.map((r) => r[k]));
    rows.push({
      size,
      start: m('ms'),
      requested: m('requested'),
      received: m('received'),
      drawnAt: m('drawnAt'),
      answerMs: m('answerMs'),
      fetchMs: m('fetchMs'),
      parseMs: m('parseMs'),
      todayMs: m('todayMs'),
      mchars: m('mchars'),
      check,
      query,
    });
    log(`[${size}]`, JSON.stringify(rows.at(-1)));
  } finally {
    removeFolder(root);
    removeFolder(scratch);
  }
}

const f = (x) => (Number.isFinite(x) ? x.toFixed(x < 10 ? 1 : 0) : 'n/a');
const line = (label, key) => `| ${label.padEnd(58)} | ${rows.map((r) => f(r[key]).padStart(7)).join(' | ')} |`;
console.log(`Start-up parts, median of ${STARTS} · ${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC`);
console.log(`| ${'figure'.padEnd(58)} | ${rows.map((r) => (r.size ? r.size.toLocaleString('en') : 'empty').padStart(7)).join(' | ')} |`);
console.log(`|${'-'.repeat(60)}|${rows.map(() => '-'.repeat(9)).join('|')}|`);
console.log(line('start-up: spawn → Inicio drawn (ms)', 'start'));
console.log(line('in the page: records requested, since its start (ms)', 'requested'));
console.log(line('in the page: records received (ms)', 'received'));
console.log(line('in the page: Inicio drawn and answering (ms)', 'drawnAt'));
console.log(line('records text (million characters)', 'mchars'));
console.log(line('again, once started: request → answer begins (ms)', 'answerMs'));
console.log(line('again, once started: request → whole text (ms)', 'fetchMs'));
console.log(line('again, once started: JSON.parse (ms)', 'parseMs'));
console.log(line('today\'s records alone: request → parsed (ms)', 'todayMs'));
console.log(line('SQLite shell: PRAGMA quick_check, warm (ms)', 'check'));
console.log(line('SQLite shell: the window\'s rows read, warm (ms)', 'query'));
