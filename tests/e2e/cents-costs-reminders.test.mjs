// Figures to the cent, costs that cannot go below 0, and the order reminders in the real
// program: months and a period that break even to the cent read as $0,00 (no sign, no change,
// no shortfall), a typed minus in a cost field counts and saves as 0 and is said beside the
// field, the WhatsApp reminder goes to a local number in international form, a deposit's month
// is written by the program's table, and a nameless product is listed by its sale's item name.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel } from './lib/page.mjs';
import { storedText, writeRows } from './lib/records.mjs';

const PIN = '7391';
const VERDE = 'rgb(46, 216, 163)';

describe('figures to the cent, costs at least 0 and reminders', () => {
  const root = tempFolder();
  let app;
  let p;
  const js = (script, args = []) => app.session.execute(script, args);
  const textos = (css) => js('return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent)', [css]);

  before(async () => {
    app = await startApp(root);
    p = page(app.session);
    const ahora = await js('return Date.now()');
    const d = new Date(ahora);
    const inicioMes = new Date(d.getFullYear(), d.getMonth(), 1).getTime();
    const hoy = Math.max(inicioMes, ahora - 1000);
    const mesPasado = new Date(d.getFullYear(), d.getMonth() - 1, 10, 12).getTime();
    const manana = new Date(d.getFullYear(), d.getMonth(), d.getDate() + 1);
    const fecha = `${manana.getFullYear()}-${String(manana.getMonth() + 1).padStart(2, '0')}-${String(manana.getDate()).padStart(2, '0')}`;
    const venta = (id, ts, total, item) => ({ id, ts, total, subtotal: total, cost: 0, method: 'efectivo', origen: 'Tienda', items: [item],
      bcv: 40 });
    // Each month: sales of 10.10 and 20.20 against an expense of 30.30, so its net is 10.10 + 20.20 − 30.30.
    await writeRows(app.session, {
      dulce_productos: [
        { id: 77, name: '', cat: 'Galletas', emoji: '🍪', price: 10.1, rinde: 1, stock: 5, porciones: 1, manoObra: 0, extras: [], recipe: [],
          cost: 1 },
        { id: 78, name: 'Torta de prueba', cat: 'Tortas', emoji: '🎂', price: 25, rinde: 1, stock: 0, porciones: 12, manoObra: 0, extras: [],
          recipe: [], cost: 1.2 },
      ],
      dulce_ventas: [
        venta(hoy, hoy, 10.1, { productId: 77, name: 'Alfajor de maicena', qty: 1, price: 10.1 }),
        venta(hoy - 1, hoy - 1, 20.2, { name: 'Brownie', qty: 1, price: 20.2 }),
        venta(mesPasado, mesPasado, 10.1, { name: 'Brownie', qty: 1, price: 10.1 }),
        venta(mesPasado - 1, mesPasado - 1, 20.2, { name: 'Brownie', qty: 1, price: 20.2 }),
      ],
      dulce_gastos: [
        { id: hoy - 2, ts: hoy - 2, desc: 'Harina', monto: 30.3, method: 'efectivo' },
        { id: mesPasado - 2, ts: mesPasado - 2, desc: 'Harina', monto: 30.3, method: 'efectivo' },
      ],
      dulce_gastosfijos: [{ id: 1, desc: 'Luz', monto: 12.12 }],
      dulce_finanzas: { margenManual: '40', semaforo: { amarillo: 50, verde: 65 } },
      dulce_encargos: [{
        id: 5, ts: ahora, cliente: 'Ana Díaz', tel: '0414-5551234', desc: 'Torta', fechaEntrega: fecha, horaEntrega: '', precio: 40,
        porciones: 12, estado: 'pendiente', pagos: [{ ts: new Date(d.getFullYear(), 8, 5, 12).getTime(), monto: 10, method: 'pm' }],
      }],
    });
    await app.session.refresh();
    await waitFor(() => js('return !!document.querySelector("#root [data-screen=home]")').catch(() => false), 20000, 'the page');
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('the reminder opens WhatsApp at the local number in international form', async () => {
    await p.waitFor(sel.tid('recordar'));
    const href = await js('return document.querySelector(arguments[0]).href', [sel.tid('recordar')]);
    assert.ok(href.startsWith('https://wa.me/584145551234?text='), href);
  });

  test('a deposit made in September is written "05 sep", as Balance and the expenses write months', async () => {
    await p.click(sel.nav('encargos'));
    await p.waitFor(sel.tid('encargo-pago'));
    assert.deepEqual(await textos(sel.tid('encargo-pago')), ['💵 $10,00 · Pago Móvil · 05 sep']);
  });

  test('Balance: a period that breaks even to the cent shows a green $0,00', async () => {
    await p.openAsOwner('balance', PIN);
    await p.click(sel.tid('periodo-mes'));
    await p.waitForText(sel.tid('balance-imprimir'), '🖨️ Imprimir mes');
    const ganancia = `${sel.tid('cifra-ganancia')} ${sel.tid('cifra-valor')}`;
    assert.equal(await p.textOf(ganancia), '$0,00');
    assert.equal(await js('return getComputedStyle(document.querySelector(arguments[0])).color', [ganancia]), VERDE);
  });

  test('Reportes: a previous month at $0,00 is no base for a change, and a month at break-even is covered', async () => {
    await p.click(sel.nav('reportes'));
    await p.waitFor(sel.screen('reportes'));
    const valor = (tile) => p.textOf(`${sel.tid(tile)} ${sel.tid('tile-valor')}`);
    assert.equal(await valor('tile-neta'), '$0,00');
    assert.equal(await valor('tile-flujo'), '+$0,00');
    for (const tile of ['tile-neta', 'tile-flujo']) assert.equal(await p.exists(`${sel.tid(tile)} ${sel.tid('pildora')}`), false, tile);
    assert.equal(await p.textOf(`${sel.tid('tile-ventas')} ${sel.tid('pildora')}`), '▲ +0%');
    const donde = await p.textOf(sel.tid('donde-va'));
    assert.match(donde, /Ganancia neta · margen 0%\$0,00/);
    assert.doesNotMatch(donde, /superaron/);
    assert.match(await p.textOf(sel.tid('salud')), /Meses seguidos en positivo0/);
    assert.equal(await p.textOf(sel.tid('pe-linea')), '✅ Ya cubriste tu punto de equilibrio (+$0,00 de colchón)');
    // The product whose name is empty is listed by the name its sale's item carries.
    assert.deepEqual((await textos(sel.tid('top-fila'))).map((t) => t.replace(/\$.*/, '')), ['Brownie', 'Alfajor de maicena']);
  });

  test('a typed minus in "Mano de obra" counts and saves as 0, and is said beside the field', async () => {
    await p.click(sel.nav('productos'));
    await p.click(`${sel.tid('producto-fila')}[data-id="78"] ${sel.tid('producto-editar')}`);
    await p.waitFor(sel.tid('receta-modal'));
    const campo = `${sel.tid('receta-mano-obra')} input`;
    await js('document.querySelector(arguments[0]).scrollIntoView({ block: "center" })', [campo]);
    // The dialog may still be coming in when it is first found.
    await waitFor(() => p.type(campo, '-8').then(() => true, () => false), 5000, 'the labour field');
    await p.waitForText(sel.tid('receta-mano-obra'), 'No puede ser negativo: cuenta como $0,00.');
    assert.equal(await p.textOf(sel.tid('costo-total')), 'Total$1,20');
    assert.equal(await p.textOf(sel.tid('costo-ganancia')), 'Ganancia$23,80');
    assert.equal(await p.exists(sel.tid('costo-mano-obra')), false);
    await p.click(sel.tid('receta-guardar'));
    await waitFor(async () => JSON.parse((await storedText(app.session, 'dulce_productos')) ?? '[]').find((x) => x.id === 78)?.manoObra === 0,
      5000, 'the product saved with no labour');
    const torta = JSON.parse(await storedText(app.session, 'dulce_productos')).find((x) => x.id === 78);
    assert.equal(torta.manoObra, 0);
    assert.equal(torta.cost, 1.2);
  });
});
