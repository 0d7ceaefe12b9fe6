// Full disk campaign: the records file limited in size (the test build's --limite-bd) and
// filled to a seeded point. Sales rung up at the limit are never lost (the database or the
// newest backup holds each), the storage-full alert shows once per page life, and saving goes
// on once there is room. An import that does not fit stores whole values or says it did not.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { backupFiles, backupsFolder, readBackup } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';
import { reportCampaign, runsOf, seeded } from './lib/faults.mjs';
import { page, sel, dialogText, acceptDialog } from './lib/page.mjs';
import { sellOne } from './lib/register.mjs';
import { applyOps, storedTexts, writeStored } from './lib/records.mjs';
import { PRODUCTOS_INIT } from '../../page/src/catalogue/seed.js';

const PIN = '4826';
const LIMIT = 1024 * 1024;
const alertText = (app) => dialogText(app.session).catch(() => null);

// Fills the records file until it refuses, in pieces down to `last` bytes.
async function fill(app, last) {
  let n = 0;
  for (const size of [65536, 8192, last]) {
    for (;;) {
      const answer = await applyOps(app.session, [{ op: 'raw', k: `dulce_relleno_${n}`, text: 'x'.repeat(size) }]);
      if ('error' in answer) break;
      n++;
    }
  }
  return n;
}

const empty = (app, n) => applyOps(app.session, Array.from({ length: n }, (_, i) => ({ op: 'remove', k: `dulce_relleno_${i}` })));

// The page's alerts, counted instead of shown: a dialog standing would stop the driver.
const countAlerts = (app) => app.session.execute(`window.__alertas = [];
  new MutationObserver(() => {
    for (const t of document.querySelectorAll('[data-testid="dialogo-texto"]:not([data-contado])')) {
      t.dataset.contado = '1';
      window.__alertas.push(t.textContent);
      t.closest('[role="dialog"]').querySelector('[data-testid="dialogo-si"]').click();
    }
  }).observe(document.body, { childList: true, subtree: true });`);
const alertsSoFar = (app) => app.session.execute('return window.__alertas.slice()');

async function sell(app, p) {
  const id = await sellOne(app.session, p, 3, 10000);
  await p.click(sel.tid('nueva-venta'));
  return id;
}

// Whether the database or the newest backup holds the sale.
async function kept(app, root, id) {
  const has = (text) => typeof text === 'string' && JSON.parse(text).some((v) => String(v.id) === id);
  if (has((await storedTexts(app.session)).dulce_ventas)) return 'database';
  const newest = backupFiles(backupsFolder(root)).at(-1);
  return newest && has(readBackup(backupsFolder(root), newest).data.dulce_ventas) ? 'backup' : null;
}

// Every stored value that should be JSON reads as JSON: nothing was stored by halves.
async function wholeValues(app) {
  const broken = [];
  for (const [key, text] of Object.entries(await storedTexts(app.session))) {
    if (key === 'dulce_pin' || key.startsWith('dulce_relleno_')) continue;
    try {
      JSON.parse(text);
    } catch {
      broken.push(key);
    }
  }
  return broken;
}

describe('full disk campaign', () => {
  test('sales at the limit: kept, one alert per page life, saved again once there is room', async () => {
    const rounds = runsOf(1, 6);
    const next = seeded(31337);
    const failures = [];
    for (let round = 0; round < rounds; round++) {
      const root = tempFolder();
      const app = await startApp(root, { args: [`--limite-bd=${LIMIT}`] });
      try {
        const p = page(app.session);
        await writeStored(app.session, { dulce_productos: PRODUCTOS_INIT.map((x) => ({ ...x, stock: 1000 })) });
        await app.session.execute('location.reload()');
        await p.waitFor(sel.screen('home'), 20000);
        const fillers = await fill(app, 256 + Math.floor(next() * 2048));

        await countAlerts(app);
        const sales = [];
        for (let k = 0; k < 4; k++) {
          const id = await sell(app, p);
          sales.push(id);
          if (!(await kept(app, root, id))) failures.push(`round ${round}: sale ${id} is neither stored nor backed up`);
        }
        // The alert comes once its backup is written.
        await sleep(500);
        const alerts = await alertsSoFar(app);
        if (alerts.length !== 1) failures.push(`round ${round}: ${alerts.length} storage-full alerts for one page life`);
        for (const a of alerts) {
          if (!/almacenamiento de la app está lleno/.test(a)) failures.push(`round ${round}: alert "${a}"`);
        }

        // Room again: the next sale is stored, and with it every one before.
        assert.deepEqual(await empty(app, fillers), { ok: null });
        sales.push(await sell(app, p));
        await sleep(500);
        if ((await alertsSoFar(app)).length !== 1) failures.push(`round ${round}: another alert once there was room`);
        await waitFor(async () => {
          const ventas = JSON.parse((await storedTexts(app.session)).dulce_ventas ?? '[]').map((v) => String(v.id));
          return sales.every((id) => ventas.includes(id));
        }, 5000, 'every sale stored').catch(() => failures.push(`round ${round}: not every sale stored once there was room`));
        const broken = await wholeValues(app);
        if (broken.length) failures.push(`round ${round}: values stored by halves: ${broken.join(', ')}`);
      } catch (error) {
        failures.push(`round ${round}: ${error.message.split('\n')[0]}`);
      } finally {
        await app.stop();
        removeFolder(root);
      }
    }
    reportCampaign('full disk', { runs: rounds, failures });
    assert.deepEqual(failures, []);
  });

  test('an import that does not fit stores whole values and says so', async () => {
    const root = tempFolder();
    const failures = [];
    const app = await startApp(root, { args: [`--limite-bd=${LIMIT}`] });
    try {
      const p = page(app.session);
      await p.openAsOwner('admin', PIN);
      const before = await storedTexts(app.session);
      // An export whose sales alone are larger than the whole file may be.
      const venta = { id: 1, ts: 1, total: 12.5, cost: 4, method: 'efectivo', items: [{ name: 'Torta '.repeat(20), qty: 1, price: 12.5 }] };
      const ventas = Array.from({ length: 8000 }, (_, i) => ({ ...venta, id: i + 1 }));
      const file = join(root, 'grande.json');
      writeFileSync(file, JSON.stringify({ app: 'zumi-reposteria', v: 1, fecha: new Date().toISOString(),
        data: { dulce_perfil: { nombre: 'Importada' }, dulce_ventas: ventas, dulce_gastos: [] } }));
      await app.session.type(await app.session.find(sel.tid('respaldo-archivo')), file);
      await waitFor(() => alertText(app), 10000, 'the question');
      await acceptDialog(app.session);
      const messages = [];
      for (;;) {
        const text = await waitFor(() => alertText(app), 20000, 'a message').catch(() => null);
        if (text === null) break;
        messages.push(text);
        await acceptDialog(app.session);
        if (/La app se recargará/.test(text)) break;
      }
      if (!messages.some((m) => /no cupo entero/.test(m))) failures.push(`the import did not say it stored only a part: ${messages.join(' | ')}`);
      if (messages.some((m) => /✓ Respaldo restaurado/.test(m))) failures.push('the import said it was restored whole');
      await p.waitFor(sel.screen('home'), 20000);
      const after = await storedTexts(app.session);
      if (after.dulce_ventas !== before.dulce_ventas && JSON.parse(after.dulce_ventas).length !== ventas.length) {
        failures.push('the sales were stored by halves');
      }
      const broken = await wholeValues(app);
      if (broken.length) failures.push(`values stored by halves: ${broken.join(', ')}`);
    } catch (error) {
      failures.push(error.message.split('\n')[0]);
    } finally {
      await app.stop();
      removeFolder(root);
    }
    reportCampaign('full disk (import)', { runs: 1, failures });
    assert.deepEqual(failures, []);
  });
});
