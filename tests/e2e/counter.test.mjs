// At the counter, in the real program: a typed quantity, the change of a cash payment on the
// screen, in the record and on the receipt, a sale rung up from the keyboard alone, and
// receipts printed again from Balance and from an order's deposit at the rate of their day.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { setTimeout as sleep } from 'node:timers/promises';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel, dialogText, acceptDialog, dismissDialog } from './lib/page.mjs';
import { printedText } from './lib/printed.mjs';
import { storedText, writeRows } from './lib/records.mjs';
import { PRODUCTOS_INIT } from '../../page/src/catalogue/seed.js';

const PIN = '3691';
const K = { enter: '\uE007', esc: '\uE00C', ctrl: '\uE009', f2: '\uE032', f9: '\uE039' };
const tile = (id) => `[data-testid="vender-tile"][data-id="${id}"]`;
const linea = (id) => `[data-testid="carrito-linea"][data-id="${id}"]`;
// Brownies ($2) with 20 in the window.
const BROWNIE = 4;

describe('at the counter', () => {
  const root = tempFolder();
  let app;
  let p;
  let impresos = 0;
  const js = (script, args = []) => app.session.execute(script, args);
  const valor = (css) => js('return document.querySelector(arguments[0])?.value ?? null', [css]);
  const enfocado = () => js('return document.activeElement?.dataset?.testid ?? null');
  const ventas = async () => JSON.parse((await storedText(app.session, 'dulce_ventas')) ?? '[]');
  const impreso = (what) => printedText(root, ++impresos, { layout: true, what });

  async function abrirVender() {
    await p.click(sel.nav('vender'));
    await p.waitFor(sel.tid('vender-tile'));
  }

  before(async () => {
    app = await startApp(root);
    p = page(app.session);
    await writeRows(app.session, { dulce_productos: PRODUCTOS_INIT.map((x) => (x.id === BROWNIE ? { ...x, stock: 20 } : x)) });
    await app.session.refresh();
    await waitFor(() => js('return !!document.querySelector("#root [data-screen=home]")').catch(() => false), 20000, 'the reloaded page');
    await abrirVender();
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('24 typed for a product with 20 in the window sets 20 and says why; 0 and decimals leave the line', async () => {
    await p.click(tile(BROWNIE));
    const campo = `${linea(BROWNIE)} ${sel.tid('linea-qty')}`;
    await p.type(campo, '24');
    await waitFor(async () => (await valor(campo)) === '20', 5000, 'the quantity cut to 20');
    await p.waitForText(`${linea(BROWNIE)} ${sel.tid('linea-aviso')}`, 'Solo hay 20 en vitrina');
    assert.equal(await p.textOf(sel.tid('carrito-titulo')), '🧾 Carrito · 20');
    assert.equal(await p.textOf(`${tile(BROWNIE)} ${sel.tid('tile-disp')}`), '0 disp.');

    await p.type(campo, '7');
    await p.waitForText(sel.tid('carrito-titulo'), '🧾 Carrito · 7');
    assert.equal(await p.exists(sel.tid('linea-aviso')), false, 'the reason goes with the quantity it explained');
    for (const [typed, aviso] of [['0', null], ['2.5', 'Solo unidades enteras'], ['dos', null]]) {
      await p.type(campo, typed);
      if (aviso) await p.waitForText(sel.tid('linea-aviso'), aviso);
      await p.click(sel.tid('carrito-titulo')); // the field loses the focus
      await waitFor(async () => (await valor(campo)) === '7', 5000, `7 again after "${typed}"`);
      assert.equal(await p.textOf(sel.tid('carrito-titulo')), '🧾 Carrito · 7', `"${typed}" leaves the line as it was`);
    }
    await p.click(`${linea(BROWNIE)} ${sel.tid('linea-quitar')}`);
    await p.waitFor(sel.tid('carrito-vacio'));
  });

  test('a cash sale with "Recibido" 20 shows the change, keeps it and prints it', async () => {
    await p.click(tile(BROWNIE));
    await p.type(`${linea(BROWNIE)} ${sel.tid('linea-qty')}`, '5');
    await p.waitForText(sel.tid('cobrar'), 'Cobrar $10,00');
    await p.type(sel.tid('recibido'), '6');
    await p.waitForText(sel.tid('falta'), 'Falta: $4,00 · Bs 369,88');
    await p.type(sel.tid('recibido'), '20');
    await p.waitForText(sel.tid('vuelto'), 'Vuelto: $10,00 · Bs 924,70');
    // Paid with another method, there is no cash to count.
    await p.click(`${sel.tid('metodo-1')} [data-pay="zelle"]`);
    await waitFor(async () => !(await p.exists(sel.tid('recibido'))), 5000, 'no "Recibido" for Zelle');
    await p.click(`${sel.tid('metodo-1')} [data-pay="efectivo"]`);
    await p.waitForText(sel.tid('vuelto'), 'Vuelto: $10,00 · Bs 924,70');
    await p.click(sel.tid('cobrar'));
    await p.waitFor(sel.tid('venta-hecha'));

    await p.click(sel.tid('imprimir-recibo'));
    const recibo = await impreso('the receipt of the cash sale');
    assert.match(recibo, /Forma de pago: Efectivo \$/);
    assert.match(recibo, /Recibido\s+\$20,00/);
    assert.match(recibo, /Vuelto\s+\$10,00/);
    const [v] = await ventas();
    assert.deepEqual([v.total, v.method, v.recibido, v.vuelto, v.bcv], [10, 'efectivo', 20, 10, 92.47]);
    await p.click(sel.tid('nueva-venta'));
    await p.waitFor(sel.tid('vender-tile'));
    assert.equal(await valor(sel.tid('recibido')), null, 'the next sale starts without it');
  });

  test('F2, typing, Enter and F9 sell without a click; on the confirmation P prints and Enter starts over', async () => {
    await js('document.activeElement?.blur()');
    await app.session.keys(K.f2);
    await waitFor(async () => (await enfocado()) === 'vender-buscar', 5000, 'the search focused by F2');
    await app.session.keys('cupcake', K.enter);
    await p.waitFor(linea(3));
    assert.equal(await valor(sel.tid('vender-buscar')), '', 'the search is cleared for the next product');
    await app.session.keys('brow', K.enter, 'xyz', K.esc);
    await p.waitFor(linea(BROWNIE));
    await waitFor(async () => (await valor(sel.tid('vender-buscar'))) === '', 5000, 'Esc clears the search');

    // F9 in another field is that field's key, not a charge.
    await p.click(sel.tid('descuento'));
    await app.session.keys(K.f9, `${K.ctrl}${K.enter}`);
    assert.equal(await p.exists(sel.tid('venta-hecha')), false);

    await app.session.keys('/');
    assert.equal(await enfocado(), 'descuento', '"/" in another field stays there');
    await p.click(sel.tid('carrito-titulo'));
    await app.session.keys('/');
    await waitFor(async () => (await enfocado()) === 'vender-buscar', 5000, '"/" reaches the search from outside a field');
    await app.session.keys(K.f9);
    await p.waitFor(sel.tid('venta-hecha'));
    assert.equal(await p.textOf(sel.tid('venta-resumen')), '2 unidades · $4,50 · Efectivo $');
    const [v] = await ventas();
    assert.deepEqual(v.items.map((it) => [it.productId, it.qty]), [[3, 1], [BROWNIE, 1]]);

    await app.session.keys('p');
    assert.match(await impreso('the receipt printed with P'), /TOTAL\s+\$4,50/);
    await app.session.keys(K.enter);
    await p.waitFor(sel.tid('vender-tile'));
    await waitFor(async () => (await enfocado()) === 'vender-buscar', 5000, 'the search ready for the next sale');
    // A match with no unit left adds nothing and keeps the search; Ctrl+Enter charges as F9 does.
    await app.session.keys('tres', K.enter);
    assert.equal(await valor(sel.tid('vender-buscar')), 'tres');
    assert.equal(await p.exists(sel.tid('carrito-linea')), false);
    await app.session.keys(K.esc, 'cupcake', K.enter, `${K.ctrl}${K.enter}`);
    await p.waitFor(sel.tid('venta-hecha'));
    assert.equal(await p.textOf(sel.tid('venta-resumen')), '1 unidad · $2,50 · Efectivo $', 'the tres leches is sold out');
    await app.session.keys(K.enter);
    await p.waitFor(sel.tid('vender-tile'));
  });

  test('Balance prints any sale again at its own rate, a returned one marked DEVUELTA, and an order deposit too', async () => {
    await p.openAsOwner('admin', PIN);
    await p.type(sel.tid('bcv-campo'), '40');
    await p.click(sel.tid('bcv-boton'));
    await p.waitForText(sel.tid('bcv-boton'), '✓ Tasa guardada');

    await p.click(sel.nav('balance'));
    await p.waitFor(sel.tid('venta-recibo'));
    const efectivo = (await ventas()).find((v) => v.recibido === 20);
    // Its number, given when it was stored: the sales of this shop counted from 1.
    const numero = String(efectivo.nro).padStart(6, '0');
    const filaDe = async () => {
      const k = await js(`return [...document.querySelectorAll('[data-testid="venta-fila"]')]
        .findIndex((f) => f.textContent.startsWith('#' + arguments[0]))`, [numero]);
      assert.ok(k >= 0, `the row of sale #${numero}`);
      return `[data-testid="venta-fila"]:nth-child(${k + 1}) `;
    };
    let css = await filaDe();
    await p.click(`${css}${sel.tid('venta-recibo')}`);
    let recibo = await impreso('the reprinted cash sale');
    assert.match(recibo, new RegExp(`Tienda · Venta #${numero}`));
    assert.match(recibo, /En bolívares\s+Bs 924,70/, 'the rate of its day, 92,47, not today\'s 40');
    assert.match(recibo, /Recibido\s+\$20,00/);
    assert.match(recibo, /Vuelto\s+\$10,00/);
    assert.doesNotMatch(recibo, /DEVUELTA/);

    await p.click(`${css}${sel.tid('venta-devolver')}`);
    await waitFor(() => dialogText(app.session).catch(() => null), 5000, 'the return question');
    await dismissDialog(app.session);
    await sleep(300);
    assert.notEqual((await ventas()).find((v) => v.id === efectivo.id)?.devuelta, true, '"Cancelar" returns nothing');
    await p.click(`${css}${sel.tid('venta-devolver')}`);
    await waitFor(() => dialogText(app.session).catch(() => null), 5000, 'the return question');
    await acceptDialog(app.session);
    await waitFor(async () => (await ventas()).find((v) => v.id === efectivo.id)?.devuelta === true, 5000, 'the sale returned');
    css = await filaDe();
    await p.click(`${css}${sel.tid('venta-recibo')}`);
    recibo = await impreso('the reprinted returned sale');
    assert.match(recibo, /Venta #\d{6}\s+DEVUELTA/);

    // An order with a deposit taken at 36.5 Bs per dollar.
    const ahora = await js('return Date.now()');
    const e = { id: ahora, ts: ahora, cliente: 'Marta', tel: '', desc: 'Torta de fresa', productoId: null, fechaEntrega: '2099-01-01',
      horaEntrega: '', porciones: null, precio: 30, costoEst: 0, estado: 'pendiente',
      pagos: [{ ts: ahora, monto: 10, method: 'pm', bcv: 36.5 }] };
    const deposito = { id: ahora + 7, ts: ahora, items: [{ name: 'Encargo: Torta de fresa (Marta)', qty: 1, price: 10 }], total: 10,
      subtotal: 10, cost: 0, method: 'pm', origen: 'Encargo', descuento: 0, iva: 0, empaque: 0, encargoId: ahora, bcv: 36.5 };
    await writeRows(app.session, { dulce_encargos: [e], dulce_ventas: [deposito, ...(await ventas())] });
    await app.session.refresh();
    await waitFor(() => js('return !!document.querySelector("#root [data-screen=home]")').catch(() => false), 20000, 'the reloaded page');
    await p.click(sel.nav('encargos'));
    await p.click(`[data-testid="encargo"][data-id="${ahora}"] ${sel.tid('encargo-pago-recibo')}`);
    recibo = await impreso('the receipt of a deposit');
    assert.match(recibo, new RegExp(`Encargo · Venta #${String(ahora + 7).slice(-5)}`));
    assert.match(recibo, /1x Encargo: Torta de fresa\s+\$10,00\s+\(Marta\)/);
    assert.match(recibo, /En bolívares\s+Bs 365,00/);
    assert.match(recibo, /Forma de pago: Pago Móvil/);
  });
});
