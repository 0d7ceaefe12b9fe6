// Crash campaign: the program and its web processes are killed at seeded random moments of
// a day at the counter, and during backups. After every restart the records open cleanly
// and hold every sale whose confirmation was on screen before the kill; no backup a restore
// would list is ever torn.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { killProgram, processesGone } from './lib/processes.mjs';
import { backupFiles, backupsFolder, readBackup } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';
import { runsOf, seeded, reportCampaign } from './lib/faults.mjs';
import { page, sel, dialogText, acceptDialog } from './lib/page.mjs';
import { charge } from './lib/register.mjs';
import { applyOps, storedTexts, writeStored } from './lib/records.mjs';
import { PRODUCTOS_INIT } from '../../page/src/catalogue/seed.js';
import { newestFirst } from '../../page/src/store/backupFile.js';

const PIN = '7391';
const tile = (id) => `[data-testid="vender-tile"][data-id="${id}"]`;

// The page's state after a start: an alert standing means the records did not open cleanly.
async function openedCleanly(app) {
  const alert = await dialogText(app.session).catch(() => null);
  if (alert !== null) return `an alert at start: ${alert}`;
  const drawn = await app.session.execute('return !!document.querySelector("[data-screen]")');
  return drawn ? null : 'no screen drawn';
}

const lista = (texts, key) => {
  try {
    const v = JSON.parse(texts[key] ?? '[]');
    return Array.isArray(v) ? v : null;
  } catch {
    return null;
  }
};

describe('crash campaign', () => {
  test('killed at random moments of a day at the counter, the records keep every confirmed sale', async () => {
    const kills = runsOf(5, 36);
    const next = seeded(20261215);
    const root = tempFolder();
    const failures = [];
    /** What was seen done on screen, with the moment it was seen: id → ms. */
    const seenSales = new Map();
    const seenOthers = new Map(); // 'gasto:desc' | 'encargo:desc' | 'cierre:day' → ms
    let worstSaleLoss = 0;
    let worstOtherLoss = 0;
    let actions = 0;
    try {
      // A shop window that will not run out during the campaign.
      let app = await startApp(root);
      await writeStored(app.session, { dulce_productos: PRODUCTOS_INIT.map((x) => ({ ...x, stock: 100000 })) });
      await app.stop();

      for (let life = 0; life <= kills; life++) {
        app = await startApp(root);
        const p = page(app.session);
        const problem = await openedCleanly(app);
        if (problem) failures.push(`after kill ${life}: ${problem}`);
        const texts = await storedTexts(app.session);
        const ventas = lista(texts, 'dulce_ventas');
        const gastos = lista(texts, 'dulce_gastos');
        const encargos = lista(texts, 'dulce_encargos');
        const cierres = lista(texts, 'dulce_cierres');
        if (!ventas || !gastos || !encargos || !cierres) failures.push(`after kill ${life}: a list that does not read`);
        const ids = new Set((ventas ?? []).map((v) => String(v.id)));
        const presentes = new Set([
          ...(gastos ?? []).map((g) => `gasto:${g.desc}`),
          ...(encargos ?? []).map((e) => `encargo:${e.desc}`),
          ...(cierres ?? []).map((c) => `cierre:${c.dia}`),
        ]);
        for (const [id, at] of seenSales) {
          if (ids.has(id)) continue;
          failures.push(`after kill ${life}: sale ${id}, confirmed ${lastKill - at} ms before the kill, is lost`);
          worstSaleLoss = Math.max(worstSaleLoss, lastKill - at);
          seenSales.delete(id);
        }
        for (const [what, at] of seenOthers) {
          if (presentes.has(what)) continue;
          worstOtherLoss = Math.max(worstOtherLoss, lastKill - at);
          seenOthers.delete(what);
        }
        if (life === kills) {
          await app.stop();
          break;
        }

        // The day goes on until the kill, armed at a seeded moment after the start.
        const delay = 300 + Math.floor(next() * 5000);
        let killed = false;
        let pids = [];
        const timer = setTimeout(() => {
          killed = true;
          lastKill = Date.now();
          pids = killProgram(root);
        }, delay);
        try {
          for (let step = Math.floor(next() * DAY.length); !killed; step++) {
            await DAY[step % DAY.length]({ p, app, life, step, next, seenSales, seenOthers });
            actions++;
          }
        } catch (error) {
          if (!killed) {
            clearTimeout(timer);
            failures.push(`life ${life}: ${error.message}`);
          }
        }
        await waitFor(() => killed, 10000, 'the kill');
        await app.crash();
        await processesGone(pids);
      }
    } finally {
      removeFolder(root);
    }
    reportCampaign('crash', {
      runs: kills,
      failures,
      extra: `${actions} actions; largest loss window: sales ${worstSaleLoss} ms, other records ${worstOtherLoss} ms`,
    });
    assert.deepEqual(failures, []);
    assert.ok(seenSales.size > 0, 'sales were confirmed between kills');
  });

  test('killed while backups are written, no backup a restore would list is torn', async () => {
    const kills = runsOf(3, 20);
    const next = seeded(7);
    const root = tempFolder();
    const failures = [];
    // Sales over the last two years or so, half an hour apart: most lie in month files.
    const base = Date.now();
    const venta = (i, extra = {}) => JSON.stringify({ id: i, ts: base - i * 1800000, total: 12.5,
      items: [{ name: 'Torta de chocolate (1kg)', qty: 1, price: 12.5 }], ...extra });
    try {
      let app = await startApp(root);
      // Enough records that writing a backup takes a while.
      await applyOps(app.session, [{ op: 'list', k: 'dulce_ventas', items: Array.from({ length: 40000 }, (_, i) => venta(i)) }]);
      await app.stop();
      for (let k = 0; k < kills; k++) {
        app = await startApp(root);
        // Backups one after another, each of a new text so none is skipped as unchanged, and
        // each after an old sale changed, so that month files are written again meanwhile.
        await app.session.execute(`
          const [base] = arguments;
          (async () => {
            for (let i = 0; ; i++) {
              const at = (i * 7919 + ${k} * 104729) % 40000;
              const item = JSON.stringify({ id: at, ts: base - at * 1800000, total: 12.5,
                items: [{ name: 'Torta de chocolate (1kg)', qty: 1, price: 12.5 }], vuelta: i });
              await window.__ZUMI__.invoke('store_apply', { ops: [{ op: 'set', k: 'dulce_vuelta', text: String(i) },
                { op: 'splice', k: 'dulce_ventas', at, del: 1, keep: 40000 - at - 1, items: [item] }] });
              await window.__ZUMI__.invoke('store_backup', {}).catch(() => {});
            }
          })();`, [base]);
        await sleep(500 + next() * 2500);
        await app.crash();
      }
      app = await startApp(root);
      const listed = await app.session.executeAsync(
        'const done = arguments[0]; window.__ZUMI__.invoke("backup_list", {}).then(done, (e) => done(String(e)));');
      await app.stop();
      if (!Array.isArray(listed) || listed.length === 0) failures.push(`backup_list answered ${JSON.stringify(listed)}`);
      const folder = backupsFolder(root);
      // What the owner would be offered to restore: the recent points and the history's, each
      // whole with every month file it names.
      const offered = [...newestFirst(listed).map((n) => [folder, n]),
        ...backupFiles(join(folder, 'historial')).map((n) => [join(folder, 'historial'), n])];
      for (const [where, name] of offered) {
        try {
          const file = readBackup(where, name);
          if (typeof file.data?.dulce_ventas !== 'string' || JSON.parse(file.data.dulce_ventas).length !== 40000) {
            failures.push(`${name} does not hold the records`);
          }
        } catch (error) {
          failures.push(`${name} is torn: ${error.message}`);
        }
      }
      if (!existsSync(join(folder, 'meses'))) failures.push('no month files were written');
      for (const shelf of ['', 'historial', 'meses']) {
        const leftovers = existsSync(join(folder, shelf)) ? readdirSync(join(folder, shelf)).filter((n) => n.startsWith('.')) : [];
        if (leftovers.length > 0) failures.push(`temporary files left after a start in ${shelf || 'copias'}: ${leftovers.join(', ')}`);
      }
    } finally {
      removeFolder(root);
    }
    reportCampaign('crash during a backup', { runs: kills, failures, extra: `${kills} kills while points and month files were written` });
    assert.deepEqual(failures, []);
  });
});

let lastKill = 0;

// ---- a day at the counter ----

async function abrir(p, id) {
  await p.click(sel.nav(id));
  await p.waitFor(sel.screen(id));
}

async function venta({ p, app, next, seenSales }, { split = false } = {}) {
  await abrir(p, 'vender');
  const n = 1 + Math.floor(next() * 3);
  for (let k = 0; k < n; k++) await p.click(tile(3 + Math.floor(next() * 4)));
  if (split) {
    await p.click(sel.tid('dividido'));
    await p.type(sel.tid('monto-1'), '1');
  }
  const id = await charge(app.session, p);
  seenSales.set(id, Date.now());
  await p.click(sel.tid('nueva-venta'));
}

async function encargo({ p, app, life, step, seenSales, seenOthers }) {
  await abrir(p, 'encargos');
  const desc = `Torta ${life}-${step}`;
  await p.click(sel.tid('encargo-nuevo'));
  await p.waitFor(sel.tid('encargo-modal'));
  await p.type(sel.tid('encargo-cliente-campo'), 'Cliente de prueba');
  await p.type(sel.tid('encargo-desc-campo'), desc);
  await p.type(`${sel.tid('encargo-precio')} input`, '40');
  await p.type(`${sel.tid('encargo-abono')} input`, '10');
  await p.click(sel.tid('encargo-registrar'));
  // The deposit is confirmed once its card lists the payment.
  const card = await waitFor(() => app.session.execute(`
    const card = [...document.querySelectorAll('[data-testid="encargo"]')]
      .find((c) => c.querySelector('[data-testid="encargo-desc"]')?.textContent === arguments[0]);
    return card && card.querySelector('[data-testid="encargo-pago"]') ? card.dataset.id : null;`, [desc]), 5000, 'the order card');
  const now = Date.now();
  seenOthers.set(`encargo:${desc}`, now);
  const texts = await storedTexts(app.session);
  const deposito = JSON.parse(texts.dulce_ventas).find((v) => String(v.encargoId) === card);
  if (deposito) seenSales.set(String(deposito.id), now);
}

async function gasto({ p, app, life, step, seenOthers }) {
  await p.openAsOwner('gastos', PIN);
  const desc = `Bolsas ${life}-${step}`;
  await p.type(sel.tid('gasto-desc'), desc);
  await p.type(`${sel.tid('gasto-monto-campo')} input`, '3.5');
  await p.click(sel.tid('gasto-registrar'));
  await waitFor(async () => (await app.session.execute(
    'return [...document.querySelectorAll(arguments[0])].some((e) => e.textContent.includes(arguments[1]))',
    [sel.tid('gasto-fila'), desc])), 5000, 'the expense listed');
  seenOthers.set(`gasto:${desc}`, Date.now());
}

async function devolucion({ p, app }) {
  await p.openAsOwner('balance', PIN);
  if (!(await p.exists(sel.tid('venta-devolver')))) return;
  await p.click(sel.tid('venta-devolver'));
  await waitFor(() => dialogText(app.session).catch(() => null), 5000, 'the question');
  await acceptDialog(app.session);
}

async function cierre({ p, app, seenOthers }) {
  await p.openAsOwner('admin', PIN);
  await p.click(sel.tid('hacer-cierre'));
  await p.waitFor(sel.tid('cierre-modal'));
  seenOthers.set(`cierre:${await app.session.execute('return new Date().toDateString()')}`, Date.now());
  await p.click(sel.tid('cierre-listo'));
}

const DAY = [
  (s) => venta(s),
  (s) => venta(s),
  (s) => venta(s, { split: true }),
  (s) => encargo(s),
  (s) => venta(s),
  (s) => gasto(s),
  (s) => devolucion(s),
  (s) => venta(s),
  (s) => cierre(s),
];
