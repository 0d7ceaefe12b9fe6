// The register in small windows, in the real program: with eight cart lines and the payment
// split, "Cobrar" stays inside the window at 900×600 and in the narrow layout's sheet; the
// cart survives a visit to another screen; "Vaciar carrito" asks first.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { setTimeout as sleep } from 'node:timers/promises';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel, acceptDialog, dismissDialog, dialogText } from './lib/page.mjs';
import { writeStored } from './lib/records.mjs';
import { PRODUCTOS_INIT } from '../../page/src/catalogue/seed.js';

const tile = (id) => `${sel.tid('vender-tile')}[data-id="${id}"]`;
// The seed's six products and two more like its first, each well stocked.
const PRODUCTOS = [...PRODUCTOS_INIT, { ...PRODUCTOS_INIT[1], id: 7, name: 'Quesillo de coco' },
  { ...PRODUCTOS_INIT[3], id: 8, name: 'Brownie con nueces' }].map((x) => ({ ...x, stock: 50 }));

describe('the register fits the window', () => {
  const root = tempFolder();
  let app;
  let p;
  const js = (script, args = []) => app.session.execute(script, args);
  const lineas = () => js('return document.querySelectorAll(\'[data-testid="carrito-linea"]\').length');
  // The button's box against the window's: wholly inside, or the reason it is not.
  const cobrarEnVentana = () => js(`const b = document.querySelector('[data-testid="cobrar"]');
    if (!b) return 'no button';
    const r = b.getBoundingClientRect();
    const dentro = r.top >= 0 && r.left >= 0 && r.bottom <= window.innerHeight && r.right <= window.innerWidth && r.height > 0;
    return dentro ? true : JSON.stringify({ top: r.top, bottom: r.bottom, right: r.right, w: innerWidth, h: innerHeight });`);

  before(async () => {
    app = await startApp(root);
    p = page(app.session);
    assert.equal(PRODUCTOS.length, 8);
    await writeStored(app.session, { dulce_productos: PRODUCTOS });
    // WebDriver's refresh returns once the new page has loaded: a reload from a script could
    // leave the old page, with the seed's six products, answering the next steps under load.
    await app.session.refresh();
    await p.waitFor(sel.screen('home'), 20000);
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  async function abrirVender(angosto) {
    if (angosto && !(await p.exists(sel.nav('vender')))) await p.click(sel.tid('menu-btn'));
    await p.click(sel.nav('vender'));
    await p.waitFor(sel.tid('vender-tile'));
  }

  // Opens the narrow layout's sheet when the register shows its bar instead of the column.
  async function abrirCarrito() {
    if (await p.exists(sel.tid('carrito-barra')) && !(await p.exists(sel.tid('carrito-hoja')))) {
      await p.click(sel.tid('carrito-barra'));
      await p.waitFor(sel.tid('carrito-hoja'));
    }
  }
  async function cerrarCarrito() {
    if (await p.exists(sel.tid('carrito-hoja'))) await p.click(sel.tid('carrito-cerrar'));
  }

  // 900 wide is the largest one-column register (the cart in a sheet); 1000 the smallest with two.
  for (const [ancho, alto] of [[1000, 600], [900, 600]]) {
    test(`at ${ancho}×${alto}, eight lines and a split payment: "Cobrar" in the window, before and after scrolling`, async () => {
      await app.session.setWindowRect({ width: ancho, height: alto });
      await waitFor(() => js('return innerWidth > arguments[0] - 30 && innerWidth <= arguments[0]', [ancho]), 5000, `the window at ${ancho}`);
      await abrirVender(false);
      await cerrarCarrito();
      for (const x of PRODUCTOS) await p.click(tile(x.id));
      await abrirCarrito();
      await waitFor(async () => (await lineas()) === 8, 5000, 'eight lines');
      if ((await js('return document.querySelector(\'[data-testid="dividido"]\').getAttribute("aria-checked")')) !== 'true') await p.click(sel.tid('dividido'));
      await p.type(sel.tid('monto-1'), '5');
      assert.equal(await cobrarEnVentana(), true);
      await js('window.scrollTo(0, document.body.scrollHeight)');
      await sleep(200);
      assert.equal(await cobrarEnVentana(), true, 'scrolled to the foot');
      // The lines scroll inside the cart, not the page.
      assert.equal(await js('const e = document.querySelector(\'[data-testid="carrito-lineas"]\'); return e.scrollHeight > e.clientHeight'), true);
      await cerrarCarrito();
      await js('window.scrollTo(0, 0)');
      // Emptied for the next size, through the question.
      await abrirCarrito();
      await p.click(sel.tid('carrito-vaciar'));
      await acceptDialog(app.session);
      await waitFor(async () => (await lineas()) === 0, 5000, 'the cart emptied');
      await cerrarCarrito();
    });
  }

  test('the cart and its charge choices survive a visit to another screen', async () => {
    await app.session.setWindowRect({ width: 1280, height: 800 });
    await waitFor(async () => !(await p.exists(sel.tid('carrito-barra'))), 5000, 'the wide register');
    for (const x of PRODUCTOS) await p.click(tile(x.id));
    await p.click(sel.tid('dividido'));
    await p.type(sel.tid('monto-1'), '5');
    await p.click(sel.nav('encargos'));
    await p.waitFor(sel.screen('encargos'));
    await abrirVender(false);
    assert.equal(await lineas(), 8);
    assert.equal(await js('return document.querySelector(\'[data-testid="dividido"]\').getAttribute("aria-checked")'), 'true');
    assert.equal(await js('return document.querySelector(\'[data-testid="monto-1"]\').value'), '5');
  });

  test('in the narrow layout the bar shows the count and total and opens the cart, "Cobrar" in view', async () => {
    await app.session.setWindowRect({ width: 820, height: 700 });
    await waitFor(() => p.exists(sel.tid('carrito-barra')), 5000, 'the cart bar');
    const total = await js('return document.querySelector(\'[data-testid="cobrar"]\') ? null : true');
    assert.equal(total, true, 'the cart is closed until the bar opens it');
    const barra = await p.textOf(sel.tid('carrito-barra'));
    assert.match(barra, /^🧾 8 · \$\d/);
    await p.click(sel.tid('carrito-barra'));
    await p.waitFor(sel.tid('carrito-hoja'));
    assert.equal(await cobrarEnVentana(), true);
    assert.equal(barra.split('· ')[1], (await p.textOf(sel.tid('total'))));
    await p.click(sel.tid('carrito-cerrar'));
    await waitFor(async () => !(await p.exists(sel.tid('carrito-hoja'))), 5000, 'the sheet closed');
  });

  test('"Vaciar carrito" asks first: "Cancelar" keeps every line, "Vaciar" clears them', async () => {
    await app.session.setWindowRect({ width: 1280, height: 800 });
    await waitFor(async () => !(await p.exists(sel.tid('carrito-barra'))), 5000, 'the wide register');
    await p.click(sel.tid('carrito-vaciar'));
    assert.equal(await dialogText(app.session), '¿Quitar todos los productos del carrito?');
    await dismissDialog(app.session);
    await sleep(200);
    assert.equal(await lineas(), 8);
    await p.click(sel.tid('carrito-vaciar'));
    await acceptDialog(app.session);
    await waitFor(async () => (await lineas()) === 0, 5000, 'the cart emptied');
    assert.equal(await js('return document.querySelector(\'[data-testid="dividido"]\')'), null);
  });
});
