// The keyboard never loses its place, in the real program: each dialog opened from the
// keyboard keeps Tab inside it, closes on Esc and gives the focus back to the button that
// opened it (the register's return and the drawer's too); a form with something typed asks
// before Esc drops it; the narrow menu and the narrow cart sheet close on Esc back to their
// buttons; and a sale is rung up with the arrow keys and Enter alone.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel, dialogText } from './lib/page.mjs';
import { storedText, writeRows } from './lib/records.mjs';
import { PRODUCTOS_INIT } from '../../page/src/catalogue/seed.js';

const PIN = '3691';
const K = { enter: '\uE007', esc: '\uE00C', tab: '\uE004', shift: '\uE008', left: '\uE012', up: '\uE013', right: '\uE014', down: '\uE015' };
const DIALOGO = '[role="dialog"]';

describe('the keyboard keeps its place', () => {
  const root = tempFolder();
  let app;
  let p;
  const js = (script, args = []) => app.session.execute(script, args);
  const enfocado = () => js('const e = document.activeElement; return e ? (e.dataset.testid || e.getAttribute("aria-label") || e.tagName) : null');
  const dialogos = () => js('return document.querySelectorAll(arguments[0]).length', [DIALOGO]);
  const dentroDelDialogo = () => js('return !!document.activeElement?.closest(arguments[0])', [DIALOGO]);

  /** Puts the focus on `css` as Tab would, and presses Enter on it. */
  async function abrirConTeclado(css) {
    await p.waitFor(css);
    await js('document.querySelector(arguments[0]).focus()', [css]);
    assert.equal(await js('return document.activeElement === document.querySelector(arguments[0])', [css]), true, `${css} takes the focus`);
    await app.session.keys(K.enter);
  }

  before(async () => {
    app = await startApp(root, { args: ['--sin-tamano-minimo'] });
    p = page(app.session);
    await writeRows(app.session, {
      dulce_productos: PRODUCTOS_INIT.map((x) => ({ ...x, stock: 20 })),
      dulce_encargos: [{
        id: 1765000000000, ts: 1765000000000, cliente: 'Ana', tel: '', desc: 'Torta', productoId: null, fechaEntrega: '2030-01-07',
        horaEntrega: '', porciones: null, precio: 40, costoEst: 0, estado: 'pendiente', pagos: [],
      }],
    });
    await app.session.refresh();
    await waitFor(() => js('return !!document.querySelector("#root [data-screen=home]")').catch(() => false), 20000, 'the reloaded page');
    await p.openAsOwner('admin', PIN);
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  // Screen, the button that opens the dialog, what marks the dialog open.
  const CASOS = [
    ['ingredientes', sel.tid('ing-nuevo'), sel.tid('ing-modal')],
    ['ingredientes', `${sel.tid('ing-fila')}:nth-of-type(2) ${sel.tid('ing-compra')}`, DIALOGO],
    ['productos', sel.tid('producto-nuevo'), sel.tid('receta-modal')],
    ['productos', '[data-testid="producto-fila"][data-id="4"] [data-testid="producto-producir"]', sel.tid('producir-modal')],
    ['productos', sel.tid('menu-generar'), sel.tid('menu-builder')],
    ['encargos', sel.tid('encargo-nuevo'), sel.tid('encargo-modal')],
    ['encargos', `${sel.tid('encargo')} ${sel.tid('encargo-abonar')}`, sel.tid('abono-modal')],
    ['admin', sel.tid('hacer-cierre'), sel.tid('cierre-modal')],
  ];

  /** Opens the dialog from `boton` by the keyboard, walks Tab round it, closes it with Esc. */
  async function idaYVuelta(boton, marca) {
    await abrirConTeclado(boton);
    await p.waitFor(marca);
    assert.equal(await dentroDelDialogo(), true, `${boton}: the focus is in the dialog`);
    for (let k = 0; k < 25; k++) {
      await app.session.keys(k % 7 === 6 ? `${K.shift}${K.tab}` : K.tab);
      assert.equal(await dentroDelDialogo(), true, `${boton}: Tab ${k + 1} stays in the dialog (on ${await enfocado()})`);
    }
    await app.session.keys(K.esc);
    await waitFor(async () => (await dialogos()) === 0, 5000, `${boton}: Esc closes the dialog`);
    await waitFor(() => js('return document.activeElement === document.querySelector(arguments[0])', [boton]), 3000,
      `${boton}: the focus back on it (it is on ${await enfocado()})`);
  }

  test('each dialog: Tab stays inside, Esc closes it, the focus goes back to its button', async () => {
    for (const [pantalla, boton, marca] of CASOS) {
      await p.openAsOwner(pantalla, PIN);
      await idaYVuelta(boton, marca);
    }
  });

  test('a form with something typed asks before Esc drops it; the overlay ignores a click', async () => {
    await p.openAsOwner('productos', PIN);
    await abrirConTeclado(sel.tid('producto-nuevo'));
    await p.waitFor(sel.tid('receta-modal'));
    await app.session.keys(...'Pan dulce');
    // A click on the overlay, beside the box, does nothing.
    await app.session.performActions([{ type: 'pointer', id: 'raton', parameters: { pointerType: 'mouse' },
      actions: [{ type: 'pointerMove', duration: 0, x: 3, y: 3, origin: 'viewport' }, { type: 'pointerDown', button: 0 },
        { type: 'pointerUp', button: 0 }] }]);
    assert.ok(await p.exists(sel.tid('receta-modal')), 'a click on the overlay leaves the form open');
    assert.equal(await dentroDelDialogo(), true, 'and the focus in it');

    await app.session.keys(K.esc);
    assert.match(await waitFor(() => dialogText(app.session).catch(() => null), 5000, 'the question'), /se perderá/);
    await app.session.keys(K.esc);
    await waitFor(async () => (await dialogos()) === 1, 5000, 'Esc answers the question no');
    assert.equal(await js('return document.querySelector(\'[data-testid="receta-modal"] input\')?.value'), 'Pan dulce', 'the form kept');
    assert.equal(await dentroDelDialogo(), true, `the focus back in the form (it is on ${await enfocado()})`);

    await app.session.keys(K.esc);
    await waitFor(() => dialogText(app.session).catch(() => null), 5000, 'the question again');
    await p.click(sel.tid('dialogo-si'));
    await waitFor(async () => (await dialogos()) === 0, 5000, 'the form dropped');
    await waitFor(() => js('return document.activeElement?.dataset.testid === "producto-nuevo"'), 3000, 'the focus back on its button');
    assert.equal(JSON.parse(await storedText(app.session, 'dulce_productos')).some((x) => x.name === 'Pan dulce'), false, 'nothing saved');
  });

  test('three products sold with the arrows and Enter: ↓ to the tiles, → to the next, Enter adds, Ctrl+Enter charges', async () => {
    await p.click(sel.nav('vender'));
    await p.waitFor(sel.tid('vender-tile'));
    await js('document.querySelector(arguments[0]).focus()', [sel.tid('vender-buscar')]);
    await app.session.keys(K.down);
    assert.equal(await js('return document.activeElement.dataset.k'), '0', '↓ from the search to the first tile');
    await app.session.keys(K.enter, K.right, K.enter, K.right, K.right, K.enter);
    await waitFor(async () => (await js('return document.querySelectorAll(\'[data-testid="carrito-linea"]\').length')) === 3, 5000, 'three lines');
    const enCarrito = await js('return [...document.querySelectorAll(\'[data-testid="carrito-linea"]\')].map((l) => Number(l.dataset.id))');
    assert.deepEqual(enCarrito, [PRODUCTOS_INIT[0].id, PRODUCTOS_INIT[1].id, PRODUCTOS_INIT[3].id]);
    // ↑ goes a row up and back: the focus stays on the tiles.
    await app.session.keys(K.left);
    assert.equal(await js('return document.activeElement.dataset.k'), '2');
    await app.session.keys(`\uE009${K.enter}`);
    await p.waitFor(sel.tid('venta-hecha'));
    assert.match(await js('return document.querySelector(\'[data-testid="venta-hecha"] [role="status"]\')?.textContent ?? ""'), /Venta registrada/,
      'the sale is announced');
    const [v] = JSON.parse(await storedText(app.session, 'dulce_ventas'));
    assert.deepEqual(v.items.map((it) => [it.productId, it.qty]), [[PRODUCTOS_INIT[0].id, 1], [PRODUCTOS_INIT[1].id, 1], [PRODUCTOS_INIT[3].id, 1]]);
    await app.session.keys(K.enter);
    await waitFor(async () => (await enfocado()) === 'vender-buscar', 5000, 'Enter starts the next sale at the search');
  });

  test('a tile tapped from the keyboard for its last unit hands the focus to the next tile', async () => {
    await writeRows(app.session, { dulce_productos: PRODUCTOS_INIT.map((x) => ({ ...x, stock: x.id === PRODUCTOS_INIT[0].id ? 1 : 20 })) });
    await app.session.refresh();
    await waitFor(() => js('return !!document.querySelector("#root [data-screen=home]")').catch(() => false), 20000, 'the reloaded page');
    await p.click(sel.nav('vender'));
    await p.waitFor(sel.tid('vender-tile'));
    await js('document.querySelector(\'[data-k="0"]\').focus()');
    await app.session.keys(K.enter);
    await waitFor(async () => (await js('return document.activeElement.dataset.k ?? null')) === '1', 5000,
      `the focus on the next tile (it is on ${await enfocado()})`);
  });

  test('the register\'s own dialogs with a shift open: the return, cash in and out, and the count', async () => {
    const ahora = await js('return Date.now()');
    await writeRows(app.session, {
      dulce_cajacfg: { turnos: true },
      dulce_turnos: [{ id: ahora, ts: ahora, cajero: 'dueno', nombre: 'Dueño', fondo: { usd: 20, bs: 0 }, estado: 'abierto' }],
    });
    await app.session.refresh();
    await waitFor(() => js('return !!document.querySelector("#root [data-screen=home]")').catch(() => false), 20000, 'the reloaded page');
    await p.click(sel.nav('vender'));
    await p.waitFor(sel.tid('vender-tile'));
    for (const [boton, marca] of [
      [sel.tid('vender-devolucion'), sel.tid('devolucion-caja')],
      [sel.tid('caja-movimiento'), sel.tid('movimiento-caja')],
      [sel.tid('caja-cerrar'), sel.tid('cerrar-caja')],
    ]) {
      await idaYVuelta(boton, marca);
    }
  });

  test('the narrow menu: Esc closes it back to its button; choosing a screen leaves the focus on it', async () => {
    const antes = await app.session.setWindowRect({ width: 420, height: 860 });
    try {
      await p.waitFor(sel.tid('menu-btn'));
      await abrirConTeclado(sel.tid('menu-btn'));
      await p.waitFor(sel.tid('mobile-menu'));
      assert.equal(await js('return !!document.activeElement?.closest(\'[data-testid="mobile-menu"]\')'), true, 'the focus in the menu');
      await app.session.keys(K.tab);
      assert.equal(await js('return !!document.activeElement?.closest(\'[data-testid="mobile-menu"]\')'), true, 'Tab stays in the menu');
      await app.session.keys(K.esc);
      await waitFor(async () => !(await p.exists(sel.tid('mobile-menu'))), 5000, 'Esc closes the menu');
      assert.equal(await enfocado(), 'menu-btn');

      await app.session.keys(K.enter);
      await p.waitFor(sel.tid('mobile-menu'));
      await js('document.querySelector(arguments[0]).focus()', [sel.nav('encargos')]);
      await app.session.keys(K.enter);
      await p.waitFor(sel.screen('encargos'));
      await waitFor(async () => (await enfocado()) !== 'BODY', 3000, 'the focus not on the page body');
      assert.equal(await js('return document.activeElement.id'), 'contenido');

      // The cart sheet is a dialog: the page behind it takes no focus, Esc closes it to its bar.
      await p.click(sel.tid('menu-btn'));
      await p.click(sel.nav('vender'));
      await p.click('[data-testid="vender-tile"][data-k="0"]');
      await abrirConTeclado(sel.tid('carrito-barra'));
      await p.waitFor(sel.tid('carrito-hoja'));
      await waitFor(() => js('return !!document.activeElement?.closest(\'[data-testid="carrito-hoja"]\')'), 3000,
        `the focus in the sheet (it is on ${await enfocado()})`);
      for (let k = 0; k < 12; k++) {
        await app.session.keys(K.tab);
        assert.equal(await js('return !!document.activeElement?.closest(\'[data-testid="carrito-hoja"]\')'), true, `Tab ${k + 1} in the sheet`);
      }
      await app.session.keys(K.esc);
      await waitFor(async () => !(await p.exists(sel.tid('carrito-hoja'))), 5000, 'Esc closes the sheet');
      await waitFor(async () => (await enfocado()) === 'carrito-barra', 3000, 'the focus back on the bar');
    } finally {
      await app.session.setWindowRect({ width: antes.width, height: antes.height });
    }
  });
});
