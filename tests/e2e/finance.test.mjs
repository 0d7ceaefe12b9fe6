// Finance in the real program: expenses and fixed costs, the balance and the reports of a shop
// with expenses only, the printed balance, the CSV download and the goals section.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel, dialogText, acceptDialog, dismissDialog } from './lib/page.mjs';
import { printedText } from './lib/printed.mjs';

const PIN = '4817';
// The danger colour as the dark theme draws it.
const ROJO = 'rgb(255, 107, 112)';
const MESES = ['enero', 'febrero', 'marzo', 'abril', 'mayo', 'junio', 'julio', 'agosto', 'septiembre', 'octubre', 'noviembre',
  'diciembre'];

describe('finance with expenses only', () => {
  const root = tempFolder();
  let app;
  let p;
  const js = (script, args = []) => app.session.execute(script, args);
  const textos = (css) => js('return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent)', [css]);
  const deshabilitado = (css) => js('return document.querySelector(arguments[0]).disabled', [css]);
  const clickN = async (css, n) => app.session.click((await app.session.findAll(css))[n]);
  const filas = () => textos(sel.tid('gasto-fila'));

  before(async () => {
    app = await startApp(root);
    p = page(app.session);
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('a one-off expense: refused until valid, recorded with its method, the fields cleared', async () => {
    await p.openAsOwner('gastos', PIN);
    assert.equal(await p.textOf(sel.tid('gastos-total-mes')), 'Total: $0,00');
    assert.deepEqual(await filas(), []);
    assert.equal(await deshabilitado(sel.tid('gasto-registrar')), true);
    await p.type(sel.tid('gasto-desc'), '   ');
    await p.type(`${sel.tid('gasto-monto-campo')} input`, '5');
    assert.equal(await deshabilitado(sel.tid('gasto-registrar')), true, 'a blank description');
    await p.type(sel.tid('gasto-desc'), 'Bolsas');
    await p.type(`${sel.tid('gasto-monto-campo')} input`, '0');
    assert.equal(await deshabilitado(sel.tid('gasto-registrar')), true, `an amount of 0 (the field reads ${await js('return document.querySelector(arguments[0]).value', [`${sel.tid('gasto-monto-campo')} input`])})`);
    await p.type(`${sel.tid('gasto-monto-campo')} input`, '12.5');
    await p.click('[data-pay="zelle"]');
    await p.click(sel.tid('gasto-registrar'));
    await p.waitForText(sel.tid('gastos-total-mes'), 'Total: $12,50');
    const [fila] = await filas();
    assert.match(fila, /^💵Bolsas\d{2}\/\d{2}\/\d{4} · Zelle-\$12,50×$/);
    assert.equal(await js('return document.querySelector(arguments[0]).value', [sel.tid('gasto-desc')]), '');
    assert.equal(await js('return document.querySelector(arguments[0]).value', [`${sel.tid('gasto-monto-campo')} input`]), '');
    assert.equal(await js('return document.querySelector(arguments[0]).getAttribute("aria-pressed")', ['[data-pay="zelle"]']), 'true',
      'the method stays chosen');
  });

  test('fixed costs: registered together, once a month; deleting the expense makes it pending again', async () => {
    assert.equal(await deshabilitado(sel.tid('fijo-agregar')), true);
    for (const [desc, monto] of [['Alquiler', '300'], ['Luz', '45.5']]) {
      await p.type(sel.tid('fijo-desc'), desc);
      await p.type(`${sel.tid('fijo-monto')} input`, monto);
      await p.click(sel.tid('fijo-agregar'));
    }
    await waitFor(async () => (await textos(sel.tid('fijo-fila'))).length === 2, 5000, 'two templates');
    assert.equal(await p.textOf(sel.tid('fijos-registrar-todos')), 'Registrar los 2 fijos pendientes de este mes · $345,50');
    await p.click(sel.tid('fijos-registrar-todos'));
    await p.waitFor(sel.tid('fijos-al-dia'));
    assert.deepEqual((await filas()).map((f) => f.slice(0, 4)), ['📌Lu', '📌Al', '💵Bo'], 'the last template first');
    assert.deepEqual(await textos(sel.tid('fijo-fila')), ['Alquiler$300,00 cada mes✓ Este mes×', 'Luz$45,50 cada mes✓ Este mes×']);
    assert.equal(await p.textOf(sel.tid('gastos-total-mes')), 'Total: $358,00');

    // Deleting Alquiler's expense: declined first, then accepted.
    await clickN(sel.tid('gasto-borrar'), 1);
    assert.equal(await dialogText(app.session), '¿Eliminar este gasto?');
    await dismissDialog(app.session);
    assert.equal((await filas()).length, 3);
    await clickN(sel.tid('gasto-borrar'), 1);
    await acceptDialog(app.session);
    await p.waitForText(sel.tid('fijos-registrar-todos'), 'Registrar el fijo pendiente de este mes · $300,00');
    await p.click(sel.tid('fijo-registrar'));
    await p.waitFor(sel.tid('fijos-al-dia'));
    assert.equal(await p.textOf(sel.tid('gastos-total-mes')), 'Total: $358,00');

    // Deleting the Luz template keeps its expense.
    await clickN(sel.tid('fijo-quitar'), 1);
    assert.equal(await dialogText(app.session), '¿Quitar este gasto fijo?');
    await acceptDialog(app.session);
    await waitFor(async () => (await textos(sel.tid('fijo-fila'))).length === 1, 5000, 'one template');
    assert.ok((await filas()).some((f) => /^📌Luz.* · Gasto fijo-\$45,50×$/.test(f)));
  });

  test('the balance of today: expenses only, and its print', async () => {
    await p.click(sel.nav('balance'));
    await p.waitFor(sel.screen('balance'));
    const cifras = await textos(`${sel.screen('balance')} [data-testid^="cifra-"]:not([data-testid="cifra-valor"])`);
    assert.deepEqual(cifras, ['Ventas$0,00', 'Costo de lo vendido$0,00', 'Gastos-$358,00', 'Ganancia neta-$358,00']);
    assert.equal(await js('return getComputedStyle(document.querySelector(arguments[0])).color',
      [`${sel.tid('cifra-ganancia')} ${sel.tid('cifra-valor')}`]), ROJO);
    assert.equal(await p.textOf(sel.tid('por-metodo-conteo')), '0 ventas · 0 unidades');
    assert.match(await p.textOf(sel.tid('mas-vendidos')), /Sin ventas en este período\./);
    assert.match(await p.textOf(sel.screen('balance')), /Sin ventas todavía\./);
    await p.click(sel.tid('periodo-mes'));
    await p.waitForText(sel.tid('balance-imprimir'), '🖨️ Imprimir mes');
    await p.click(sel.tid('periodo-hoy'));
    await p.waitForText(sel.tid('balance-imprimir'), '🖨️ Imprimir día');
    await p.click(sel.tid('balance-imprimir'));

    const hoy = new Date(await js('return Date.now()'));
    const periodo = `Hoy · ${String(hoy.getDate()).padStart(2, '0')} de ${MESES[hoy.getMonth()]} de ${hoy.getFullYear()}`;
    const text = await printedText(root, 1, { what: 'the printed balance' });
    assert.ok(text.includes(periodo), `"${periodo}" in the PDF:\n${text}`);
  });

  test('the reports of expenses only, and the CSV saved to the downloads folder', async () => {
    await p.click(sel.nav('reportes'));
    await p.waitFor(sel.screen('reportes'));
    const valor = (tile) => p.textOf(`${sel.tid(tile)} ${sel.tid('tile-valor')}`);
    assert.equal(await valor('tile-neta'), '-$358,00');
    assert.equal(await valor('tile-flujo'), '-$358,00');
    assert.equal(await p.textOf(`${sel.tid('tile-flujo')} ${sel.tid('tile-linea')}`), 'entró $0,00 · salió $358,00');
    assert.equal(await p.exists(sel.tid('pildora')), false);
    assert.deepEqual(await js(`return [...document.querySelectorAll('svg[role="img"]')].map((s) => s.getAttribute('aria-label'))`),
      ['Flujo de caja mensual', 'Ganancia neta mensual', 'Ventas por día']);
    // The charts follow their card's width at their own aspect ratio.
    const [w, h] = await js(`const r = document.querySelector('svg[aria-label="Flujo de caja mensual"]').getBoundingClientRect();
      return [r.width, r.height]`);
    assert.ok(w > 300 && Math.abs(h - (w * 280) / 1000) < 2, `${w}×${h}`);
    assert.match(await p.textOf(sel.tid('salud')), /Reserva sugerida \(3 meses gasto\)\$179,00/);

    const folder = join(root, 'descargas');
    const archivos = () => (existsSync(folder) ? readdirSync(folder).filter((n) => !n.endsWith('.wkdownload')).sort() : []);
    const mesActual = ['Ene', 'Feb', 'Mar', 'Abr', 'May', 'Jun', 'Jul', 'Ago', 'Sep', 'Oct', 'Nov', 'Dic'][new Date(await js('return Date.now()')).getMonth()];
    for (const [R, nombre] of [[6, 'ZUMI-reposteria-reportes-6meses.csv'], [12, 'ZUMI-reposteria-reportes-12meses.csv']]) {
      await p.click(sel.tid(`rango-${R}`));
      await p.click(sel.tid('reportes-csv'));
      const csv = await waitFor(() => archivos().includes(nombre) && readFileSync(join(folder, nombre), 'utf8'), 10000, nombre);
      const lineas = csv.split('\n');
      assert.equal(lineas.length, R + 1);
      assert.equal(lineas[0], 'Mes,Ventas USD,Vitrina USD,Encargos USD,Costo USD,Gastos USD,Ganancia neta USD');
      assert.equal(lineas[R], `${mesActual},0,0,0,0,358,-358`);
      assert.ok(lineas.slice(1, R).every((l) => /^[A-Z][a-z]{2},0,0,0,0,0,0$/.test(l)), csv);
    }
  });

  test('the goals: a typed margin gives the break-even, the goal and back to the real margin', async () => {
    assert.equal(await p.textOf(sel.tid('metas-fijos-total')), 'Total: $300,00/mes');
    assert.match(await p.textOf(sel.tid('pe-texto')), /^Aún no hay ventas suficientes/);
    await p.type(sel.tid('metas-deseada'), '500');
    assert.equal(await p.textOf(sel.tid('metas-sin-margen')), 'Primero define tu margen (arriba) para calcular la meta.');
    await p.type(sel.tid('metas-margen'), '40');
    await p.waitForText(sel.tid('pe-cifra'), '$750,00 /mes · Bs ');
    assert.equal(await p.textOf(sel.tid('pe-linea')), 'Llevas $0,00 este mes · te faltan $750,00');
    assert.equal(await p.textOf(sel.tid('metas-necesarias')), 'Debes vender al mes$2.000,00');
    assert.match(await p.textOf(sel.tid('metas-diaria')), /^Meta diaria \((28|29|30|31) días\)\$/);
    assert.equal(await p.textOf(sel.tid('metas-usar-real')), 'usar real (—%)');
    await p.type(sel.tid('metas-margen'), '0');
    await p.waitForText(sel.tid('pe-texto'), 'El margen debe ser mayor que 0% para tener punto de equilibrio.');
    assert.equal(await p.exists(sel.tid('metas-sin-margen')), false, 'margin 0: no figures and no text');
    await p.click(sel.tid('metas-usar-real'));
    await p.waitForText(sel.tid('pe-texto'), 'Aún no hay ventas suficientes');

    await p.type(sel.tid('metas-amarillo'), '55');
    await p.waitForText(sel.tid('metas-leyenda'), 'Bajo 55% = 🔴 · 55–65% = 🟡 · sobre 65% = 🟢');
    // The thresholds hold after leaving and coming back.
    await p.click(sel.nav('gastos'));
    await p.click(sel.nav('reportes'));
    await p.waitForText(sel.tid('metas-leyenda'), 'Bajo 55% = 🔴');
  });
});
