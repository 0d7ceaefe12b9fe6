// Years of history in the real program: the page holds only the current month and the twelve
// before it, the host keeps the rest. The screens show what the pure rules give over the
// whole lists; new records land beside the archived ones; the export carries everything and
// imports back as it was; a kill right after a sale loses nothing.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { killProgram, processesGone } from './lib/processes.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel, dialogText, acceptDialog } from './lib/page.mjs';
import { applyOps, storedTexts } from './lib/records.mjs';
import { sellOne } from './lib/register.mjs';
import { cifrasHoy } from '../../page/src/admin/inicio.js';
import { informe, csvTexto, csvNombre } from '../../page/src/finance/reportes.js';
import { inicioDia } from '../../page/src/kit/dates.js';
import { fmt } from '../../page/src/kit/format.js';

const PIN = '3691';
// Sales of the window before this month: more than the host's threshold for a load in two parts.
const RELLENO = 5200;
const tile = (id) => `[data-testid="vender-tile"][data-id="${id}"]`;

// Records of three years ago, of last year (one month outside the window, one inside the
// 12-month report) and of this month and today, with the newest first as the page keeps them.
function historia(now) {
  const d = new Date(now);
  const dia = (y, m, day, h = 12) => new Date(y, m, day, h).getTime();
  const hace = (meses) => dia(d.getFullYear(), d.getMonth() - meses, 10);
  const momentos = [
    ['hoy-1', Math.max(inicioDia(now), now - 60_000)],
    ['hoy-2', Math.max(inicioDia(now), now - 120_000)],
    ['mes', Math.min(now - 180_000, dia(d.getFullYear(), d.getMonth(), 1, 0) + 60_000)],
    ['once-meses', hace(11)],
    ['trece-meses', hace(13)],
    ['tres-anios', hace(36)],
  ];
  const venta = (id, ts, i) => ({
    id, ts, total: 10 + (i % 7), subtotal: 10 + (i % 7), cost: 3 + (i % 5), method: i % 2 ? 'pm' : 'efectivo', origen: 'Vitrina',
    items: [{ productId: 5, name: 'Galleta', qty: 1, price: 10 + (i % 7) }],
  });
  const ventas = momentos.map(([id, ts], i) => venta(`v-${id}`, ts, i));
  // Enough sales of the months before this one that the page draws Inicio from this month's
  // first and takes the rest after: every figure below must still be the whole window's.
  const desde = dia(d.getFullYear(), d.getMonth() - 11, 1, 0);
  const paso = (dia(d.getFullYear(), d.getMonth(), 1, 0) - desde) / (RELLENO + 1);
  const relleno = Array.from({ length: RELLENO }, (_, i) => venta(`r-${i}`, Math.round(desde + paso * (RELLENO - i)), i));
  ventas.splice(3, 0, ...relleno);
  const gastos = momentos.map(([id, ts], i) => ({ id: `g-${id}`, ts, desc: `Gasto ${id}`, monto: 2 + i, method: 'efectivo' }));
  const devoluciones = momentos.map(([id, ts], i) => ({ id: `d-${id}`, ts, ventaId: `x-${id}`, total: 1 + i, items: [] }));
  return { dulce_ventas: ventas, dulce_gastos: gastos, dulce_devoluciones: devoluciones };
}

const ids = (text) => JSON.parse(text ?? '[]').map((x) => x.id);

describe('a shop with years of history', () => {
  const root = tempFolder();
  const descargas = join(root, 'descargas');
  let app;
  let p;
  let hist;
  const js = (script, args = []) => app.session.execute(script, args);
  const archivos = () => (existsSync(descargas) ? readdirSync(descargas).filter((n) => !n.endsWith('.wkdownload')).sort() : []);
  const reload = async () => {
    await app.session.refresh();
    await waitFor(() => js('return document.readyState === "complete" && !!document.querySelector("#root [data-screen=home]")')
      .catch(() => false), 20000, 'the reloaded page');
  };

  before(async () => {
    app = await startApp(root);
    p = page(app.session);
    hist = historia(await js('return Date.now()'));
    const ops = Object.entries(hist).map(([k, v]) => ({ op: 'list', k, items: v.map((x) => JSON.stringify(x)) }));
    const answer = await applyOps(app.session, ops);
    assert.ok(!('error' in answer), answer.error);
    await reload();
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('the screens show what the rules give over the whole lists', async () => {
    const now = await js('return Date.now()');
    const marcas = () => js(`return performance.getEntriesByType('mark').map((m) => m.name)`);
    await waitFor(async () => (await marcas()).length === 2, 10000, 'the rest of the records');
    assert.deepEqual(await marcas(), ['zumi-inicio-parcial', 'zumi-inicio-completo'], 'drawn from this month first, then whole');
    const hoy = cifrasHoy(hist.dulce_ventas, inicioDia(now));
    await p.waitForText(`${sel.tid('hoy-ventas')} ${sel.tid('valor')}`, `$${fmt(hoy.ventas)}`);

    await p.openAsOwner('reportes', PIN);
    for (const R of [6, 12]) {
      await p.click(sel.tid(`rango-${R}`));
      await p.click(sel.tid('reportes-csv'));
      const nombre = csvNombre(R);
      const csv = await waitFor(() => archivos().includes(nombre) && readFileSync(join(descargas, nombre), 'utf8'), 10000, nombre);
      const esperado = csvTexto(informe({ ventas: hist.dulce_ventas, gastos: hist.dulce_gastos, encargos: [], productos: [] }, R, now).meses);
      assert.equal(csv, esperado, `${R} months`);
    }
  });

  test('Balance over chosen dates before the page\'s window reads them from the host', async () => {
    const now = await js('return Date.now()');
    const d = new Date(now);
    const campo = (t) => {
      const x = new Date(t);
      return `${x.getFullYear()}-${String(x.getMonth() + 1).padStart(2, '0')}-${String(x.getDate()).padStart(2, '0')}`;
    };
    const de = campo(new Date(d.getFullYear(), d.getMonth() - 36, 1).getTime());
    const a = campo(new Date(d.getFullYear(), d.getMonth() - 12, 0).getTime()); // the last day of thirteen months ago
    await p.openAsOwner('balance', PIN);
    await p.click(sel.tid('periodo-fechas'));
    const poner = (testid, valor) => p.setValue(sel.tid(testid), valor);
    await poner('balance-de', de);
    await poner('balance-a', a);
    const viejas = hist.dulce_ventas.filter((v) => v.id === 'v-trece-meses' || v.id === 'v-tres-anios');
    const total = viejas.reduce((s, v) => s + v.total, 0);
    const gastos = hist.dulce_gastos.filter((g) => g.id === 'g-trece-meses' || g.id === 'g-tres-anios').reduce((s, g) => s + g.monto, 0);
    await p.waitForText(`${sel.tid('cifra-ventas')} ${sel.tid('cifra-valor')}`, `$${fmt(total)}`, 10000);
    await p.waitForText(`${sel.tid('cifra-gastos')} ${sel.tid('cifra-valor')}`, `-$${fmt(gastos)}`);
    assert.equal(await js('return document.querySelectorAll(\'[data-testid="venta-fila"]\').length'), 2);
    // Sales the page does not hold are shown, not returned.
    assert.equal(await js('return document.querySelectorAll(\'[data-testid="venta-devolver"]\').length'), 0);
    // The search narrows the period's list, archived sales included.
    const filas = () => js('return [...document.querySelectorAll(\'[data-testid="venta-total"]\')].map((e) => e.textContent)');
    await poner('ventas-buscar', `$${fmt(viejas[1].total)}`);
    await waitFor(async () => (await filas()).length === 1, 5000, 'one sale found');
    assert.deepEqual(await filas(), [`$${fmt(viejas[1].total)}`]);
    await poner('ventas-buscar', 'brownie');
    await p.waitForText(sel.tid('ventas-sin-resultado'), 'Ninguna venta del período coincide con “brownie”.');
    await poner('ventas-buscar', 'galleta');
    await waitFor(async () => (await filas()).length === 2, 5000, 'both sales found');
    // Backwards dates are refused with a message, and no figures.
    await poner('balance-a', campo(new Date(d.getFullYear(), d.getMonth() - 37, 1).getTime()));
    await p.waitFor(sel.tid('balance-aviso'));
    assert.equal(await js('return document.querySelector(\'[data-testid="balance-imprimir"]\').disabled'), true);
  });

  test('a sale, a return and an expense land beside the archived records, which stay', async () => {
    await p.openAsOwner('gastos', PIN);
    await p.type(sel.tid('gasto-desc'), 'Harina');
    await p.type(`${sel.tid('gasto-monto-campo')} input`, '7');
    await p.click(sel.tid('gasto-registrar'));

    await p.click(sel.nav('vender'));
    await p.click(tile(5));
    await p.click(sel.tid('cobrar'));
    await p.waitFor(sel.tid('venta-hecha'));

    await p.openAsOwner('balance', PIN);
    await p.click(sel.tid('periodo-hoy'));
    await p.click(`${sel.tid('venta-fila')} ${sel.tid('venta-devolver')}`);
    await waitFor(() => dialogText(app.session).catch(() => null), 5000, 'the question');
    await acceptDialog(app.session);
    await waitFor(async () => JSON.parse((await storedTexts(app.session)).dulce_devoluciones).length === 7, 5000, 'the return');

    const stored = await storedTexts(app.session);
    const ventas = JSON.parse(stored.dulce_ventas);
    assert.equal(ventas.length, hist.dulce_ventas.length + 1);
    assert.deepEqual(ids(stored.dulce_ventas).slice(1), hist.dulce_ventas.map((v) => v.id), 'the new sale first, the others in order');
    assert.equal(ventas.filter((v) => v.devuelta === true).length, 1);
    assert.deepEqual(ids(stored.dulce_gastos).slice(1), hist.dulce_gastos.map((g) => g.id));
    assert.deepEqual(ids(stored.dulce_devoluciones).slice(1), hist.dulce_devoluciones.map((d) => d.id));
  });

  test('the export holds every record, archived ones too, and imports back as it was', async () => {
    await p.openAsOwner('admin', PIN);
    await p.click(sel.tid('respaldo-descargar'));
    const nombre = await waitFor(() => archivos().find((n) => /^ZUMI-reposteria-respaldo-.*\.json$/.test(n)), 10000, 'the export');
    const antes = await storedTexts(app.session);
    const texto = readFileSync(join(descargas, nombre), 'utf8');
    const file = JSON.parse(texto);
    for (const key of ['dulce_ventas', 'dulce_gastos', 'dulce_devoluciones']) {
      assert.equal(JSON.stringify(file.data[key]), antes[key], key);
    }
    // Byte for byte the page's own JSON.stringify of the same data.
    assert.equal(texto, JSON.stringify(file, null, 1));

    await app.session.type(await app.session.find(sel.tid('respaldo-archivo')), join(descargas, nombre));
    await waitFor(() => dialogText(app.session).catch(() => null), 5000, 'the question');
    await acceptDialog(app.session);
    await waitFor(() => dialogText(app.session).catch(() => null), 10000, 'the alert');
    await acceptDialog(app.session);
    await reload();
    const despues = await storedTexts(app.session);
    for (const key of Object.keys(file.data)) assert.equal(despues[key], antes[key], key);
  });

  test('a kill right after a sale loses nothing', async () => {
    await p.click(sel.nav('vender'));
    await p.click(tile(5));
    await p.click(sel.tid('cobrar'));
    await p.waitFor(sel.tid('venta-hecha'));
    const pids = killProgram(root);
    await app.crash();
    await processesGone(pids);
    app = await startApp(root);
    p = page(app.session);
    const despues = JSON.parse((await storedTexts(app.session)).dulce_ventas);
    assert.equal(despues.length, hist.dulce_ventas.length + 2, 'the confirmed sale is there');
    assert.deepEqual(despues.slice(2).map((v) => v.id), hist.dulce_ventas.map((v) => v.id));
  });

  // The rest of the records comes 8 s late: the shop is used from its first part meanwhile.
  test('before the rest arrives the shop takes input: a sale is written at once and kept once', async () => {
    const antes = await storedTexts(app.session);
    await app.stop();
    app = await startApp(root, { args: ['--retraso-resto=8000'] });
    p = page(app.session);
    const marcas = () => js(`return performance.getEntriesByType('mark').map((m) => m.name)`);
    assert.deepEqual(await marcas(), ['zumi-inicio-parcial'], 'drawn from this month, the rest still coming');
    assert.equal(await js('return document.getElementById("root").inert'), false);
    await js('document.querySelector("#root > *").dataset.primerDibujo = "1"');

    const id = await sellOne(app.session, p, 5);
    const guardadas = JSON.parse((await storedTexts(app.session)).dulce_ventas);
    assert.equal(guardadas.filter((v) => String(v.id) === id).length, 1, 'written at once');
    await p.openAsOwner('reportes', PIN);
    assert.deepEqual(await marcas(), ['zumi-inicio-parcial'], 'all of that before the rest');
    await p.waitForText(sel.tid('reportes-cargando'), 'Cargando…');

    await waitFor(async () => (await marcas()).includes('zumi-inicio-completo'), 20000, 'the rest of the records');
    assert.equal(await js('return document.querySelector("#root > *")?.dataset.primerDibujo'), '1',
      'joined in place: the shell was not drawn anew');
    // The twelve months, with the sale, as the rules give them over the whole lists.
    const ahora = await js('return Date.now()');
    const stored = await storedTexts(app.session);
    const ventas = JSON.parse(stored.dulce_ventas);
    assert.equal(ventas.length, JSON.parse(antes.dulce_ventas).length + 1);
    assert.equal(ventas.filter((v) => String(v.id) === id).length, 1, 'kept once when the rest joined');
    await p.click(sel.tid('rango-12'));
    for (const n of archivos()) if (n === csvNombre(12)) rmSync(join(descargas, n));
    await p.click(sel.tid('reportes-csv'));
    const csv = await waitFor(() => archivos().includes(csvNombre(12)) && readFileSync(join(descargas, csvNombre(12)), 'utf8'),
      10000, 'the CSV');
    const esperado = csvTexto(informe({ ventas, gastos: JSON.parse(stored.dulce_gastos), encargos: [], productos: [] }, 12, ahora).meses);
    assert.equal(csv, esperado);

    // The page holds the window as the records do: the next sale lands in front of it, the rest in order.
    const otra = await sellOne(app.session, p, 5);
    const despues = JSON.parse((await storedTexts(app.session)).dulce_ventas);
    assert.deepEqual(despues.map((v) => String(v.id)), [otra, ...ventas.map((v) => String(v.id))]);
  });
});
