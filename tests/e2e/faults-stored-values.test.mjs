// Fault campaign "bad stored values", in the real program: texts that are not JSON and JSON
// of the wrong shape written straight into the records under every "dulce_" key, then the
// page reloaded. Every screen must open with its own content and without the failure
// message, and a sale must still go through and be stored.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel } from './lib/page.mjs';
import { charge } from './lib/register.mjs';
import { applyOps, storedText } from './lib/records.mjs';
import { reportCampaign, runsOf, seeded } from './lib/faults.mjs';

const PIN = '2580';
const NOW = Date.now();
const SCREENS = ['home', 'vender', 'encargos', 'productos', 'ingredientes', 'gastos', 'balance', 'reportes', 'admin'];
const OWNER_ONLY = new Set(['productos', 'ingredientes', 'gastos', 'balance', 'reportes', 'admin']);

// Kept in every damaged product list, so there is always something to sell.
const SELLABLE = { id: 9901, name: 'Alfajor', cat: 'Dulces', emoji: '🍪', price: 3, rinde: 1, stock: 50, porciones: 1, manoObra: 0, recipe: [] };

// Whole texts no key can use.
const ANY_KEY = ['no es json {', '[1,2', '', 'null', 'true', '0', '-1', '1e308', '"texto"', '[]', '{}', '[null]', '[1,2,3]',
  '{"0":{"id":1}}', '[[],{}]'];
const json = (v) => JSON.stringify(v);

// Per key: records of the wrong shape (JSON texts), beside the texts above.
const BY_KEY = {
  dulce_productos: [
    json([null, { id: 'x', name: 7, price: 'abc', stock: -5, recipe: {}, extras: [null] }, SELLABLE]),
    json([{ id: 3, price: 1e308, stock: 1e308, rinde: -2, recipe: [null, { i: null, q: 'x' }], img: 'javascript:x' }, SELLABLE, 4]),
  ],
  dulce_ings: [
    json([null, { id: 'harina', stock: -500, cost: 'x', unit: 7 }, { id: {}, name: [], cost: 1e308 }]),
  ],
  dulce_ventas: [
    json([null, 5, { ts: 'ayer', total: 'x', items: {}, pagos: [null, { m: 7, monto: 'x' }], method: {} }]),
    json([{ id: 1, ts: NOW, total: 1e308, items: [null, { productId: null, qty: 'x', price: -1e308 }], devuelta: 'si' }]),
  ],
  dulce_encargos: [
    json([null, { fechaEntrega: 'mañana', pagos: {}, precio: 'x', estado: 7, cliente: null }]),
    json([{ id: 1, fechaEntrega: '2026-02-30', horaEntrega: 99, pagos: [null, { monto: 1e308 }], estado: 'pendiente', precio: -1e308 }]),
  ],
  dulce_gastos: [json([null, { ts: 'x', monto: 'abc', desc: {} }, { id: 2, ts: NOW, monto: 1e308, method: null }])],
  dulce_devoluciones: [json([null, { id: 3, ts: NOW, total: 'x', items: {} }, { ts: NOW, total: 1e308, items: [null] }])],
  dulce_gastosfijos: [json([null, { id: null, desc: 7, monto: 'x' }, { id: 4, monto: 1e308 }])],
  dulce_cierres: [json([null, { dia: 7, porMetodo: {}, tVentas: 'x' }, { ts: NOW, dia: new Date(NOW).toDateString(), porMetodo: [null, { name: null, monto: 1e308 }] }])],
  dulce_taxcfg: [json({ ivaPct: 'abc', ivaOn: 'si' }), json({ ivaPct: 1e308, ivaOn: true }), json({ ivaPct: null, ivaOn: true })],
  dulce_perfil: [json({ nombre: 7, logo: 'javascript:x', rif: {} }), json({ nombre: ['a'], logo: 'data:image/png;base64,###' })],
  dulce_empaque: [json({ modo: 7, precio: 'x' }), json({ modo: 'cobrar', precio: 1e308 })],
  dulce_finanzas: [json({ margenManual: {}, semaforo: [] }), json({ margenManual: '1e308', semaforo: { amarillo: 'x', verde: null } })],
  dulce_bcv: ['"92"', '-40'],
  dulce_theme: ['7', '{"x":1}', '"morado"'],
  // None of these is a PIN: the default one is in force and the gate asks for a new one.
  dulce_pin: ['abc', '12', '1234567', 'pbkdf2-sha256$0$AAAA$AAAA', '{"pin":"1234"}'],
};
const KEYS = Object.keys(BY_KEY);
const valuesOf = (key) => [...ANY_KEY, ...BY_KEY[key]];

const isJson = (text) => {
  try {
    JSON.parse(text);
    return true;
  } catch {
    return false;
  }
};

/** Writes `values` (key → stored text) into the records and reloads the page on them. */
async function plant(app, values) {
  const ops = Object.entries(values).map(([k, text]) => ({ op: isJson(text) ? 'set' : 'raw', k, text }));
  const answer = await applyOps(app.session, ops);
  if ('error' in answer) throw new Error(`store_apply: ${answer.error}`);
  await app.session.execute('location.reload()');
  await waitFor(() => app.session.execute('return document.readyState === "complete" && !!document.querySelector("#root > *")')
    .catch(() => false), 20000, 'the page after the reload');
}

/** What is wrong with `screen` now, or null: missing, the failure message, or blank. */
async function screenProblem(app, screen) {
  return app.session.execute(`
    const id = arguments[0];
    if (document.querySelector('[data-testid="fallo"]')) return 'shows the failure message: ' + document.querySelector('[data-testid="fallo"]').textContent.slice(0, 200);
    const s = document.querySelector('[data-screen="' + id + '"]');
    if (!s) return 'did not open';
    if (s.textContent.trim().length < 20) return 'is blank';
    if (/NaN|undefined|\\[object Object\\]|Infinity/.test(s.textContent)) return 'shows ' + s.textContent.match(/NaN|undefined|\\[object Object\\]|Infinity/)[0];
    return null;`, [screen]);
}

/** Opens every screen (as the owner behind the gate) and lists what went wrong. */
async function openEveryScreen(app, p, what) {
  const failures = [];
  for (const screen of SCREENS) {
    try {
      if (OWNER_ONLY.has(screen)) {
        await p.click(sel.nav(screen));
        const gate = await waitFor(async () => {
          if (await p.exists(sel.tid('pin-ilegible'))) return 'locked';
          return (await p.exists(`${sel.screen(screen)}, ${sel.tid('pin-nuevo')}, ${sel.tid('pin-entrada')}`)) ? 'open' : null;
        }, 5000, `the gate of ${screen}`);
        // A stored PIN that cannot be read keeps the owner's screens locked, as it must; with
        // none stored the owner chooses one again, and the screens are tried with it.
        if (gate === 'locked') await plant(app, { dulce_pin: '' });
        await p.openAsOwner(screen, PIN);
      } else {
        await p.click(sel.nav(screen));
        await waitFor(() => p.exists(`${sel.screen(screen)}, ${sel.tid('fallo')}`), 5000, screen);
      }
      const problem = await screenProblem(app, screen);
      if (problem) failures.push(`${what}: ${screen} ${problem}`);
    } catch (error) {
      const problem = await screenProblem(app, screen).catch(() => null);
      failures.push(`${what}: ${screen} ${problem ?? error.message}`);
    }
  }
  return failures;
}

/** Rings up one unit of the first product on sale and checks it reached the records. */
async function sellOne(app, p, what) {
  try {
    await p.click(sel.nav('vender'));
    const tile = `${sel.tid('vender-tile')}:not([disabled])`;
    // A list that reads as empty (say "[]" or "[null]") leaves nothing to sell: stock the
    // window with one good product and go on with every other value as planted.
    if (!(await p.waitFor(tile, 3000).then(() => true, () => false))) {
      await plant(app, { dulce_productos: json([SELLABLE]) });
      await p.click(sel.nav('vender'));
      await p.waitFor(tile);
    }
    const before = JSON.parse((await storedText(app.session, 'dulce_ventas')) ?? '[]');
    await p.click(tile);
    await charge(app.session, p);
    const after = await waitFor(async () => {
      const ventas = JSON.parse((await storedText(app.session, 'dulce_ventas')) ?? '[]');
      return Array.isArray(ventas) && ventas.length > (Array.isArray(before) ? before.length : 0) ? ventas : null;
    }, 5000, 'the sale in the records');
    if (!(after[0]?.total > 0)) return [`${what}: the stored sale has no total: ${JSON.stringify(after[0])}`];
    await p.click(sel.tid('nueva-venta'));
    return [];
  } catch (error) {
    return [`${what}: the sale did not go through: ${error.message}`];
  }
}

test('bad stored values: every screen opens and a sale goes through', { timeout: runsOf(120000, 3600000) }, async () => {
  // Each run damages one key in turn and two more at random, so every key is tried even in
  // the short count, and the long count tries them together too.
  const runs = runsOf(4, 60);
  const seed = Number(process.env.ZUMI_FAULT_SEED ?? 20261214);
  const next = seeded(seed);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const root = tempFolder();
  const failures = [];
  let app;
  try {
    app = await startApp(root);
    const p = page(app.session);
    for (let run = 0; run < runs; run++) {
      const keys = new Set(run < 2 ? KEYS.slice(Math.ceil((run * KEYS.length) / 2), Math.ceil(((run + 1) * KEYS.length) / 2))
        : [KEYS[run % KEYS.length], pick(KEYS), pick(KEYS)]);
      const values = Object.fromEntries([...keys].map((k) => [k, pick(valuesOf(k))]));
      const what = `seed ${seed} run ${run} ${JSON.stringify(values)}`;
      await plant(app, values);
      failures.push(...(await openEveryScreen(app, p, what)));
      failures.push(...(await sellOne(app, p, what)));
    }
  } finally {
    await app?.stop();
    removeFolder(root);
  }
  reportCampaign('bad stored values', { runs, failures });
  assert.deepEqual(failures, []);
});
