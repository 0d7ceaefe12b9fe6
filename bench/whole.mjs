// The whole program with a shop's history (empty, 10,000, 100,000 and a 10-year shop of 365,000
// sales at 100 a day): start-up against
// the same host showing a blank page, ringing up a sale, opening the home, balance and reports
// screens, typing in the register and the product editor, the automatic backup, memory, and the
// export file. Each figure is the median of several runs in the real test build; ratios are
// taken within the same run. Prints one table; asserts nothing. See bench/README.md.
import { existsSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { cpus } from 'node:os';
import { removeFolder, tempFolder } from '../tests/e2e/lib/app.mjs';
import { backupFiles, backupsFolder } from '../tests/e2e/lib/backups.mjs';
import { waitFor } from '../tests/e2e/lib/wait.mjs';
import { page } from '../tests/e2e/lib/page.mjs';
import { catalogue, shop } from './lib/history.mjs';
import { photos, store } from './lib/fixture.mjs';
import { inPage } from './lib/inpage.mjs';
import { timedStart } from './lib/launch.mjs';
import { pssOf } from './lib/memory.mjs';

const SIZES = (process.env.BENCH_SIZES ?? '0,10000,100000,365000').split(',').map(Number);
// The 10-year shop sells 100 a day; the others 50, as before.
const perDayOf = (size) => (size >= 365000 ? 100 : 50);
const STARTS = Number(process.env.BENCH_STARTS ?? 3);
const RINGS = Number(process.env.BENCH_RINGS ?? 15);
const OPENS = Number(process.env.BENCH_OPENS ?? 5);
const MANY = Number(process.env.BENCH_MANY ?? 1000);
const BACKUPS = Number(process.env.BENCH_BACKUPS ?? 3);
// Start-ups alone (the quick way to compare two builds' start).
const STARTS_ONLY = process.env.BENCH_STARTS_ONLY === '1';
const PHOTOS = 8;
const PIN = '2580';
// The product every ring-up sells: one of the shop's own, with a photo and plenty in stock.
const SOLD = 1700000000000;
// Every product well stocked: a ring-up sells the same one thousands of times.
const STOCK = 100000;
// The export button of the administrator screen; a button reading "Descargar respaldo" also does.
export const EXPORT_BUTTON = '[data-testid="respaldo-descargar"]';

const median = (xs) => {
  const v = xs.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  if (v.length === 0) return NaN;
  const m = Math.floor(v.length / 2);
  return v.length % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
};
const log = (...a) => process.stderr.write(`${a.join(' ')}\n`);
/** "name MiB, …" of one memory reading, process by process. */
const byProcess = (reading) => reading.parts.map((p) => `${p.name} ${(p.kib / 1024).toFixed(0)}`).join(', ');
const until = Date.now();
const started = Date.now();
let fotos = null;

/** A folder holding the records of a shop with `size` sales (the catalogue alone for 0). */
async function fixture(size, scratch) {
  const root = tempFolder('zumi-bench-');
  const app = await timedStart(root, { scratch });
  try {
    fotos ??= await photos(app.session, PHOTOS);
    const records = size > 0 ? shop(size, { seed: size, until, fotos, perDay: perDayOf(size), stock: STOCK }) : catalogue({ fotos, stock: STOCK });
    const values = size > 0 ? records : { dulce_productos: records.productos, dulce_ings: records.ings };
    await store(app.session, values);
    // The owner's PIN, for the timed starts that open "Reportes".
    await app.session.refresh();
    await page(app.session).openAsOwner('reportes', PIN);
  } finally {
    await app.stop();
  }
  return root;
}

async function startups(root, scratch) {
  const blank = [];
  const shopStart = [];
  const ready = [];
  const reportes = [];
  const unlock = [];
  for (let i = 0; i < STARTS; i++) {
    for (const isBlank of [true, false]) {
      const run = await timedStart(root, { blank: isBlank, scratch });
      (isBlank ? blank : shopStart).push(run.ms);
      if (!isBlank) ready.push(run.readyMs);
      await run.stop();
    }
    // Apart: the owner opening "Reportes" on 12 months as soon as the shop takes input.
    const owner = await timedStart(root, { scratch, reportes: PIN });
    reportes.push(owner.reportesMs - (Number.isFinite(owner.unlockMs) ? owner.unlockMs : 0));
    unlock.push(owner.unlockMs);
    await owner.stop();
  }
  return {
    blank: median(blank), shop: median(shopStart), ready: median(ready), ratio: median(shopStart) / median(blank),
    reportes: median(reportes), unlock: median(unlock),
  };
}

async function go(session, id, ready = `[data-screen="${id}"]`) {
  return inPage(session, 'return B.click(args[0], args[1]);', [`[data-nav="${id}"]`, ready]);
}

/** One sale rung up: tap the product, "Cobrar", then back for the next sale. */
async function ringUps(session, n) {
  return inPage(
    session,
    `const [n, tile] = args;
     const taps = [], cobrar = [], nueva = [];
     for (let i = 0; i < n; i++) {
       taps.push(await B.click(tile, '[data-testid="cobrar"]'));
       cobrar.push(await B.click('[data-testid="cobrar"]', '[data-testid="venta-hecha"]'));
       nueva.push(await B.click('[data-testid="nueva-venta"]', '[data-testid="vender-buscar"]'));
     }
     return { taps, cobrar, nueva };`,
    [n, `[data-testid="vender-tile"][data-id="${SOLD}"]`],
  );
}

/** Many sales in a row as fast as the page takes them (no timing; for memory). */
async function manySales(session, n) {
  for (let done = 0; done < n; done += 50) {
    await inPage(
      session,
      `const [n, tile] = args;
       for (let i = 0; i < n; i++) {
         B.q(tile).click();
         (await B.appear('[data-testid="cobrar"]')).click();
         (await B.appear('[data-testid="nueva-venta"]')).click();
         await B.appear('[data-testid="vender-buscar"]');
         if (i % 10 === 9) await B.drawn();
       }`,
      [Math.min(50, n - done), `[data-testid="vender-tile"][data-id="${SOLD}"]`],
    );
  }
}

async function typing(session, css, text) {
  return inPage(
    session,
    `const [css, text] = args;
     const el = await B.appear(css);
     const out = [];
     for (const ch of text) out.push(await B.key(el, ch));
     for (const ch of text) out.push(await B.key(el, '\\b'));
     return out;`,
    [css, text],
  );
}

/** A sale, then the automatic backup 4 s later: the page's time on it, and request → on disk. */
// Every file under the backups folder with its size and time: what a backup wrote is what changed.
function filesUnder(folder) {
  const out = new Map();
  if (!existsSync(folder)) return out;
  for (const name of readdirSync(folder, { recursive: true })) {
    const st = statSync(join(folder, name));
    if (st.isFile()) out.set(name, `${st.size}/${st.mtimeMs}`);
  }
  return out;
}

async function automaticBackup(session, root) {
  const before = new Set(backupFiles(backupsFolder(root)));
  const filesBefore = filesUnder(backupsFolder(root));
  const r = await inPage(
    session,
    `const tile = args[0];
     const handler = window.webkit.messageHandlers.zumi;
     const proto = Object.getPrototypeOf(handler);
     const own = proto.postMessage;
     let rec = null;
     proto.postMessage = function (text) {
       const backup = typeof text === 'string' && text.includes('"cmd":"store_backup"');
       const t0 = performance.now();
       const answer = own.call(this, text);
       if (backup) {
         rec = { t0, request: performance.now() - t0, wall: Date.now() };
         answer.then(() => {
           const t = performance.now();
           rec.onDisk = t - t0;
           // The page's work on the answer: the store's continuations, a few microtasks on.
           Promise.resolve().then(() => null).then(() => null).then(() => { rec.answer = performance.now() - t; });
         });
       }
       return answer;
     };
     // The longest the page thread was held while the backup ran, from a 1 ms heartbeat.
     let last = performance.now(), gap = 0, beat = true;
     const tick = () => { const t = performance.now(); if (rec && !rec.answer) gap = Math.max(gap, t - last); last = t; if (beat) setTimeout(tick, 1); };
     tick();
     try {
       await B.click(tile, '[data-testid="cobrar"]');
       await B.click('[data-testid="cobrar"]', '[data-testid="venta-hecha"]');
       await B.click('[data-testid="nueva-venta"]', '[data-testid="vender-buscar"]');
       await B.poll(() => rec && rec.answer !== undefined, 15000);
     } finally {
       proto.postMessage = own;
       beat = false;
     }
     return { busy: rec.request + rec.answer, onDisk: rec.onDisk, gap, wall: rec.wall };`,
    [`[data-testid="vender-tile"][data-id="${SOLD}"]`],
  );
  const fresh = backupFiles(backupsFolder(root)).filter((n) => !before.has(n));
  // The point, and the month files and history copy written with it.
  let bytes = 0;
  for (const [name, stamp] of filesUnder(backupsFolder(root))) {
    if (filesBefore.get(name) !== stamp) bytes += Number(stamp.split('/')[0]);
  }
  return { ...r, bytes: fresh.length ? bytes : NaN };
}

/** The export file: the page's time to build it, and click → the file complete on disk. */
async function exportFile(session, root) {
  await go(session, 'admin');
  const found = await inPage(
    session,
    `const b = B.q(args[0]) || [...document.querySelectorAll('button')].find((e) => e.textContent.includes('Descargar respaldo'));
     if (b) b.setAttribute('data-bench-export', '');
     return !!b;`,
    [EXPORT_BUTTON],
  );
  if (!found) return null;
  const folder = join(root, 'descargas');
  const files = () => (existsSync(folder) ? readdirSync(folder) : []);
  const before = new Set(files());
  const r = await inPage(session, `const at = Date.now(); const r = await B.click('[data-bench-export]'); return { ...r, at };`);
  // The file may show under its name before it is whole: done once its size holds still.
  let last = -1;
  let since = 0;
  const done = await waitFor(() => {
    const now = files();
    const fresh = now.filter((n) => !before.has(n) && n.endsWith('.json'));
    if (!fresh.length || now.some((n) => n.endsWith('.wkdownload'))) return null;
    const size = statSync(join(folder, fresh[0])).size;
    if (size !== last || size === 0) {
      last = size;
      since = Date.now();
      return null;
    }
    return Date.now() - since >= 300 ? { at: since, name: fresh[0] } : null;
  }, 60000, 'the export file').catch(() => null);
  // The page's click handler builds the file; the save ends when the file is whole on disk.
  return {
    build: r.busy,
    saved: done ? done.at - r.at : NaN,
    mib: done ? statSync(join(folder, done.name)).size / 1048576 : NaN,
  };
}

/** The records file with its write-ahead log, as the shop's disk holds it. */
function databaseMiB(root) {
  const file = join(root, 'data', 'com.zumi.varazivede', 'registros.sqlite3');
  let bytes = 0;
  for (const suffix of ['', '-wal']) if (existsSync(file + suffix)) bytes += statSync(file + suffix).size;
  return bytes / 1048576;
}

async function measure(size, scratch) {
  const f = {};
  log(`[${size}] seeding…`);
  const t = Date.now();
  const root = await fixture(size, scratch);
  log(`[${size}] seeded in ${((Date.now() - t) / 1000).toFixed(0)} s; start-ups…`);
  try {
    f.dbMiB = databaseMiB(root);
    Object.assign(f, { start: await startups(root, scratch) });
    if (STARTS_ONLY) return f;
    const app = await timedStart(root, { scratch });
    const { session } = app;
    try {
      await new Promise((ok) => setTimeout(ok, 3000));
      const idle = pssOf(root);
      f.memIdle = idle.mib;
      log(`[${size}] idle PSS by process: ${byProcess(idle)}`);
      log(`[${size}] idle ${f.memIdle.toFixed(0)} MiB; unlocking…`);
      await page(session).openAsOwner('ingredientes', PIN);

      f.floor = await inPage(
        session,
        `const small = document.createElement('span');
         small.style.cssText = 'position:fixed;right:2px;bottom:2px;font-size:9px;opacity:.01';
         document.body.append(small);
         const tiny = [], whole = [];
         for (let i = 0; i < 10; i++) {
           await B.drawn();
           let t0 = performance.now();
           small.textContent = String(i);
           tiny.push((await B.drawn()) - t0);
           t0 = performance.now();
           document.documentElement.style.filter = i % 2 ? '' : 'brightness(0.999)';
           whole.push((await B.drawn()) - t0);
         }
         document.documentElement.style.filter = '';
         small.remove();
         const med = (xs) => xs.sort((a, b) => a - b)[xs.length >> 1];
         return { tiny: med(tiny), whole: med(whole) };`,
      );
      log(`[${size}] screens…`);
      const screens = { home: [], balance: [], mes: [], reportes: [], doce: [], vender: [] };
      for (let i = 0; i < OPENS; i++) {
        await go(session, 'ingredientes');
        screens.home.push(await go(session, 'home'));
        screens.balance.push(await go(session, 'balance'));
        screens.mes.push(await inPage(session, 'return B.click(\'[data-testid="periodo-mes"]\', \'[data-testid="periodo-mes"][aria-pressed="true"]\');'));
        screens.reportes.push(await go(session, 'reportes'));
        screens.doce.push(await inPage(session, 'return B.click(\'[data-testid="rango-12"]\', \'[data-testid="rango-12"][aria-pressed="true"]\');'));
        screens.vender.push(await go(session, 'vender'));
      }
      for (const [k, v] of Object.entries(screens)) {
        f[`open_${k}`] = median(v.map((x) => x.drawn));
        f[`busy_${k}`] = median(v.map((x) => x.busy));
      }
      log(`[${size}] screens, page work: ${Object.keys(screens).map((k) => `${k} ${f[`busy_${k}`].toFixed(0)}`).join(', ')} ms`);

      log(`[${size}] ring-ups…`);
      const rung = await ringUps(session, RINGS);
      f.tap = median(rung.taps.map((x) => x.drawn));
      f.tapBusy = median(rung.taps.map((x) => x.busy));
      f.cobrar = median(rung.cobrar.map((x) => x.drawn));
      f.cobrarBusy = median(rung.cobrar.map((x) => x.busy));

      log(`[${size}] typing…`);
      const search = await typing(session, '[data-testid="vender-buscar"]', 'torta de');
      f.keySearch = median(search.map((x) => x.busy));
      f.keySearchDrawn = median(search.map((x) => x.drawn));
      await go(session, 'productos');
      await inPage(session, `return B.click(B.q('[data-testid="producto-editar"]'), '[data-testid="receta-nombre"]');`);
      const editor = await typing(session, '[data-testid="receta-nombre"]', ' especial');
      f.keyEditor = median(editor.map((x) => x.busy));
      f.keyEditorDrawn = median(editor.map((x) => x.drawn));
      await inPage(session, `return B.click('[data-testid="receta-cancelar"]', '[data-screen="productos"]');`);

      log(`[${size}] automatic backup…`);
      await go(session, 'vender');
      const backups = [];
      for (let i = 0; i < BACKUPS; i++) backups.push(await automaticBackup(session, root));
      f.backupBusy = median(backups.map((b) => b.busy));
      f.backupGap = median(backups.map((b) => b.gap));
      f.backupDisk = median(backups.map((b) => b.onDisk));
      f.backupMiB = median(backups.map((b) => b.bytes)) / 1048576;

      log(`[${size}] export…`);
      f.export = await exportFile(session, root);

      // Every size: the goal compares each size's growth with its own idle figure.
      if (MANY > 0) {
        log(`[${size}] ${MANY} sales in a row…`);
        await go(session, 'vender');
        // The figure the sales are compared with: the same run, every screen already visited.
        await new Promise((ok) => setTimeout(ok, 6000));
        const before = pssOf(root);
        f.memBefore = before.mib;
        log(`[${size}] PSS before the sales by process: ${byProcess(before)}`);
        const t1 = Date.now();
        await manySales(session, MANY);
        f.manyS = (Date.now() - t1) / 1000;
        // Past the automatic backup of the last sale, so that the figure is idle again: at
        // 365,000 sales that backup is written 4 s after the sale and takes seconds more, and
        // a figure taken while its text is being built counts that text.
        const known = new Set(backupFiles(backupsFolder(root)));
        await waitFor(() => backupFiles(backupsFolder(root)).some((n) => !known.has(n)), 60000, 'the last sale\'s backup')
          .catch(() => log(`[${size}] no backup after the sales; measuring anyway`));
        await new Promise((ok) => setTimeout(ok, 3000));
        const after = pssOf(root);
        f.memAfter = after.mib;
        log(`[${size}] PSS after the sales by process: ${byProcess(after)}`);
      }
    } finally {
      await app.stop();
    }
  } finally {
    removeFolder(root);
  }
  log(`[${size}] done at ${((Date.now() - started) / 1000).toFixed(0)} s`);
  return f;
}

const scratch = tempFolder('zumi-bench-scratch-');
const results = {};
try {
  for (const size of SIZES) results[size] = await measure(size, scratch);
} finally {
  removeFolder(scratch);
}

// ---- the table ----
const ms = (x) => (Number.isFinite(x) ? (x < 10 ? x.toFixed(1) : x.toFixed(0)) : 'n/a');
const num = (x, d = 0) => (Number.isFinite(x) ? x.toFixed(d) : 'n/a');
const big = SIZES.at(-1);
const small = SIZES[0];
const R = (size) => results[size] ?? {};
// A goal whose figure this run did not take (a shorter run, a size left out) is not measured.
const verdict = (ok) => (ok === undefined || ok === null ? '' : Number.isNaN(ok) ? 'not measured' : ok ? 'met' : 'MISSED');
// The verdict of a comparison whose figures may be missing: NaN when either is.
const goal = (a, test) => (Number.isFinite(a) ? test(a) : NaN);
const within = (a, b, k) => (Number.isFinite(a) && Number.isFinite(b) ? a <= b * k : NaN);
const bigSizes = SIZES.filter((s) => s >= 100000);
// Every size's verdict: not measured when any size lacks the figure.
const all = (sizes, test) => {
  const v = sizes.map(test);
  return v.some((x) => Number.isNaN(x)) ? NaN : v.every(Boolean);
};
const rows = [
  ['start-up: takes input (ms)', (s) => ms(R(s).start?.shop), '', undefined],
  ['start-up: the rest of the records in (ms)', (s) => ms(R(s).start?.ready), '', undefined],
  ['start-up: blank page, same host (ms)', (s) => ms(R(s).start?.blank), '', undefined],
  ['start-up: ratio takes input / blank', (s) => num(R(s).start?.ratio, 2), '', undefined],
  ['start-up: takes input, ratio to the empty shop', (s) => num(R(s).start?.shop / R(small).start?.shop, 2), '≤ 1.10',
    bigSizes.length ? all(bigSizes, (s) => within(R(s).start?.shop, R(small).start?.shop, 1.10)) : undefined],
  ['start-up: "Reportes" 12 months drawn, PIN excluded (ms)', (s) => ms(R(s).start?.reportes), '≤ 1500',
    goal(R(big).start?.reportes, (x) => x <= 1500)],
  ['  the PIN\'s unlock meanwhile (ms)', (s) => ms(R(s).start?.unlock), '', undefined],
  ['frame floor: a small change → drawn (ms)', (s) => ms(R(s).floor?.tiny), '', undefined],
  ['frame floor: whole window → drawn (ms)', (s) => ms(R(s).floor?.whole), '', undefined],
  ['tap a product in the register (ms)', (s) => ms(R(s).tap), '', undefined],
  ['  of which page work (ms)', (s) => ms(R(s).tapBusy), '', undefined],
  ['ring up: "Cobrar" → confirmation drawn (ms)', (s) => ms(R(s).cobrar), '≤ 50', goal(R(big).cobrar, (x) => x <= 50)],
  ['  of which page work (ms)', (s) => ms(R(s).cobrarBusy), '', undefined],
  ['ring up: ratio to the empty store', (s) => num(R(s).cobrar / R(small).cobrar, 2), '≤ 2',
    goal(R(big).cobrar / R(small).cobrar, (x) => x <= 2)],
  ['open "Inicio" (ms)', (s) => ms(R(s).open_home), '≤ 100', goal(R(big).open_home, (x) => x <= 100)],
  ['open "Balance" (Hoy) (ms)', (s) => ms(R(s).open_balance), '≤ 100', goal(R(big).open_balance, (x) => x <= 100)],
  ['"Balance" → "Este mes" (ms)', (s) => ms(R(s).open_mes), '≤ 100', goal(R(big).open_mes, (x) => x <= 100)],
  ['open "Reportes" (6 meses) (ms)', (s) => ms(R(s).open_reportes), '≤ 100', goal(R(big).open_reportes, (x) => x <= 100)],
  ['"Reportes" → "12 meses" (ms)', (s) => ms(R(s).open_doce), '≤ 100', goal(R(big).open_doce, (x) => x <= 100)],
  ['open "Vender" (ms)', (s) => ms(R(s).open_vender), '', undefined],
  ['key in the register search: page work (ms)', (s) => ms(R(s).keySearch), '≤ 16', goal(R(big).keySearch, (x) => x <= 16)],
  ['  key → next frame done (ms)', (s) => ms(R(s).keySearchDrawn), '', undefined],
  ['key in the product editor: page work (ms)', (s) => ms(R(s).keyEditor), '≤ 16', goal(R(big).keyEditor, (x) => x <= 16)],
  ['  key → next frame done (ms)', (s) => ms(R(s).keyEditorDrawn), '', undefined],
  ['automatic backup: page thread busy (ms)', (s) => ms(R(s).backupBusy), '≤ 5', all(SIZES, (s) => goal(R(s).backupBusy, (x) => x <= 5))],
  ['  longest gap of a 1 ms timer meanwhile (ms)', (s) => ms(R(s).backupGap), '', undefined],
  ['automatic backup: request → file on disk (ms)', (s) => ms(R(s).backupDisk), '', undefined],
  ['  written to the backups folder (MiB)', (s) => num(R(s).backupMiB, 1), '', undefined],
  ['records database on disk (MiB)', (s) => num(R(s).dbMiB, 1), '', undefined],
  ['memory (PSS), idle after start (MiB)', (s) => num(R(s).memIdle), '≤ empty + 60',
    goal(R(big).memIdle - R(small).memIdle, (x) => x <= 60)],
  ['memory (PSS), every screen visited (MiB)', (s) => num(R(s).memBefore), '', undefined],
  [`memory (PSS), after ${MANY} more sales (MiB)`, (s) => num(R(s).memAfter), '≤ before + 60',
    goal(R(big).memAfter - R(big).memBefore, (x) => x <= 60)],
  [`  ${MANY} sales took (s)`, (s) => num(R(s).manyS), '', undefined],
  ['export file: page thread (ms)', (s) => ms(R(s).export?.build), '≤ 50', all(SIZES, (s) => goal(R(s).export?.build, (x) => x <= 50))],
  ['export file: click → saved on disk (ms)', (s) => ms(R(s).export?.saved), '', undefined],
  ['  export file (MiB)', (s) => num(R(s).export?.mib, 1), '', undefined],
];
const label = (s) => (s === 0 ? 'empty' : s.toLocaleString('en-US'));
const w0 = Math.max(...rows.map((r) => r[0].length));
const header = `| ${'figure'.padEnd(w0)} | ${SIZES.map((s) => label(s).padStart(7)).join(' | ')} | goal        | at ${label(big)} |`;
console.log(`Whole program, median of runs · ${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC · ` +
  `${cpus().length} cores, ${cpus()[0]?.model ?? '?'} · ${((Date.now() - started) / 60000).toFixed(1)} min`);
console.log(header);
console.log(`|${'-'.repeat(w0 + 2)}|${SIZES.map(() => '-'.repeat(9)).join('|')}|-------------|${'-'.repeat(label(big).length + 5)}|`);
for (const [name, cell, goal, ok] of rows) {
  console.log(`| ${name.padEnd(w0)} | ${SIZES.map((s) => cell(s).padStart(7)).join(' | ')} | ${goal.padEnd(11)} | ${verdict(ok).padEnd(label(big).length + 3)} |`);
}
if (!SIZES.some((s) => R(s).export)) console.log(`export: n/a (no ${EXPORT_BUTTON} nor a "Descargar respaldo" button on "Administrador")`);
