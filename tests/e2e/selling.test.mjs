// The sales register in the real program on the seed data: the shop window's limits, the
// cart's figures, charging a split sale, the confirmation and the printed receipts.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { backupFiles, backupsFolder, readBackup } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel } from './lib/page.mjs';
import { printedText } from './lib/printed.mjs';

const PIN = '2580';
const ROJO = 'rgb(229, 72, 77)';
const tile = (id) => `[data-testid="vender-tile"][data-id="${id}"]`;
const linea = (id) => `[data-testid="carrito-linea"][data-id="${id}"]`;

describe('selling from the shop window', () => {
  const root = tempFolder();
  let app;
  let p;
  let impresos = 0;
  const js = (script, args = []) => app.session.execute(script, args);
  const prop = (css, nombre) => js('const e = document.querySelector(arguments[0]); return e && e[arguments[1]]', [css, nombre]);
  const estilo = (css, nombre) => js('return getComputedStyle(document.querySelector(arguments[0]))[arguments[1]]', [css, nombre]);
  const tocar = async (css, veces = 1) => {
    for (let k = 0; k < veces; k++) await p.click(css);
  };

  // Prints through "🖨️ Imprimir recibo" and returns the PDF's text.
  async function imprimirRecibo() {
    await p.click(sel.tid('imprimir-recibo'));
    return printedText(root, ++impresos, { layout: true, what: 'the printed receipt' });
  }

  async function abrirVender() {
    await p.click(sel.nav('vender'));
    await p.waitFor(sel.tid('vender-tile'));
  }

  before(async () => {
    app = await startApp(root);
    p = page(app.session);
    await abrirVender();
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('a product at 0 stock is dimmed and refuses taps; "+" stops at the line\'s max', async () => {
    assert.equal(await p.textOf(`${tile(1)} ${sel.tid('tile-disp')}`), 'Agotado');
    assert.equal(await estilo(`${tile(1)} ${sel.tid('tile-disp')}`, 'color'), ROJO);
    assert.equal(await estilo(tile(1), 'opacity'), '0.5');
    assert.equal(await prop(tile(1), 'disabled'), true);
    await app.session.click(await app.session.find(tile(1))).catch(() => {});
    assert.equal(await p.textOf(sel.tid('carrito-titulo')), '🧾 Carrito');
    assert.equal(await p.textOf(sel.tid('carrito-vacio')), 'Toca productos para agregarlos.');

    // The quesillo has one unit: once in the cart its tile is spent but not dimmed.
    await tocar(tile(2));
    await p.waitFor(linea(2));
    assert.equal(await p.textOf(`${tile(2)} ${sel.tid('tile-disp')}`), '0 disp.');
    assert.equal(await estilo(tile(2), 'opacity'), '1');
    assert.equal(await prop(tile(2), 'disabled'), true);
    assert.equal(await prop(`${linea(2)} ${sel.tid('linea-mas')}`, 'disabled'), true);
    await tocar(`${linea(2)} ${sel.tid('linea-menos')}`);
    assert.equal(await prop(`${linea(2)} ${sel.tid('linea-qty')}`, 'value'), '1', '"−" at 1 keeps 1');

    // Brownies (10 in stock): "+" counts up and the tile follows.
    await tocar(tile(4));
    await tocar(`${linea(4)} ${sel.tid('linea-mas')}`, 2);
    assert.equal(await prop(`${linea(4)} ${sel.tid('linea-qty')}`, 'value'), '3');
    assert.equal(await p.textOf(`${tile(4)} ${sel.tid('tile-disp')}`), '7 disp.');
    assert.equal(await p.textOf(sel.tid('carrito-titulo')), '🧾 Carrito · 4');
    for (const id of [2, 4]) await tocar(`${linea(id)} ${sel.tid('linea-quitar')}`);
    await p.waitFor(sel.tid('carrito-vacio'));
  });

  test('search and category chips filter the window', async () => {
    const ids = () => js('return [...document.querySelectorAll(arguments[0])].map((e) => e.dataset.id)', [sel.tid('vender-tile')]);
    await p.click('[data-testid="vender-chip"][data-cat="Postres"]');
    await waitFor(async () => (await ids()).join() === '2,6', 5000, 'the desserts');
    await p.type(sel.tid('vender-buscar'), ' TRES ');
    await waitFor(async () => (await ids()).join() === '6', 5000, 'the tres leches');
    await p.type(sel.tid('vender-buscar'), 'brownie');
    await p.waitForText(sel.tid('vender-vacio'), 'No hay productos en vitrina. Créalos en 🧁 Recetas y productos.');
    await p.click('[data-testid="vender-chip"][data-cat="Todas"]');
    await waitFor(async () => (await ids()).join() === '4', 5000, 'the brownie in every category');
    await p.type(sel.tid('vender-buscar'), ' ');
    await waitFor(async () => (await ids()).length === 6, 5000, 'all six');
  });

  test('a 150 % discount takes off the whole subtotal, and $25 on $10 too', async () => {
    await tocar(tile(5)); // galletas, $4
    await tocar(tile(4), 3); // brownies, $2
    await p.waitForText(sel.tid('fila-subtotal'), '$10,00');
    await p.click(sel.tid('desc-modo-pct'));
    await p.type(sel.tid('descuento'), '150');
    await p.waitForText(sel.tid('fila-descuento'), 'Descuento aplicado (150,00%)-$10,00');
    assert.equal(await p.textOf(sel.tid('total')), '$0,00');
    await p.click(sel.tid('desc-modo-usd'));
    await p.type(sel.tid('descuento'), '25');
    await p.waitForText(sel.tid('fila-descuento'), 'Descuento aplicado-$10,00');
    await p.type(sel.tid('descuento'), '0');
    await waitFor(async () => !(await p.exists(sel.tid('fila-descuento'))), 5000, 'no discount row at 0');
    assert.equal(await p.exists(sel.tid('fila-iva')), false, 'IVA is off by default');
    await p.click(sel.tid('empaque'));
    await p.waitForText(sel.tid('fila-empaque'), 'Caja/Empaque$0,50');
    assert.equal(await p.textOf(sel.tid('total')), '$10,50');
    assert.equal(await p.textOf(sel.tid('total-bs')), 'Bs 970,93');
    await p.click(sel.tid('empaque'));
    for (const id of [5, 4]) await tocar(`${linea(id)} ${sel.tid('linea-quitar')}`);
  });

  test('selling all 5 cookies split 4 + 16 stores "mixto" with both parts and leaves 0', async () => {
    await tocar(tile(5));
    await tocar(`${linea(5)} ${sel.tid('linea-mas')}`, 4);
    assert.equal(await prop(`${linea(5)} ${sel.tid('linea-mas')}`, 'disabled'), true, '"+" stops at 5');
    assert.equal(await prop(`${linea(5)} ${sel.tid('linea-qty')}`, 'value'), '5');
    await p.waitForText(sel.tid('cobrar'), 'Cobrar $20,00');

    await p.click(sel.tid('dividido'));
    await p.waitForText(sel.tid('division-pista'), 'Escribe cuánto paga con la primera forma.');
    // A first amount of 0, or of the whole total, charges nothing.
    for (const monto of ['0', '20', '25']) {
      await p.type(sel.tid('monto-1'), monto);
      await p.click(sel.tid('cobrar'));
      assert.ok(await p.exists(linea(5)), `nothing charged with ${monto}: the cart is as it was`);
    }
    await p.type(sel.tid('monto-1'), '4');
    await p.waitForText(sel.tid('resto'), 'El resto (Bs 1.479,52 ($16,00)) con:');
    assert.equal(await p.exists(sel.tid('division-pista')), false);
    await p.click(sel.tid('cobrar'));

    await p.waitFor(sel.tid('venta-hecha'));
    assert.equal(await p.textOf(sel.tid('venta-resumen')), '5 unidades · $20,00 · Efectivo $ $4,00 + Pago Móvil Bs 1.479,52 ($16,00)');
    assert.equal(await p.textOf(sel.tid('venta-total')), 'Total$20,00 · Bs 1.849,40');

    const recibo = await imprimirRecibo();
    for (const t of ['ZUMI', 'Recibo de compra', 'Forma de pago (dividido):',
      'Bs 1.849,40', '¡Gracias por su compra!']) {
      assert.ok(recibo.includes(t), `"${t}" in the receipt:\n${recibo}`);
    }
    assert.match(recibo, /5x Galletas de mantequilla\s+\$20,00\s+\(docena\)/, 'a long name wraps, its amount stays whole');
    // The split parts' amounts stand in the amount column.
    assert.match(recibo, /· Efectivo \$:\s+\$4,00/);
    assert.match(recibo, /· Pago Móvil:\s+Bs 1\.479,52 \(\$16,00\)/);
    assert.match(recibo, /TOTAL\s+\$20,00/);
    assert.match(recibo, /Tasa: Bs 92,47 \/ \$/);
    // The first sale of the shop: the first number of the sales.
    assert.match(recibo, /Tienda · Venta #000001/);
    assert.doesNotMatch(recibo, /mixto/);
    assert.doesNotMatch(recibo, /Inicio|Nueva venta|Carrito/, 'only the receipt reaches the paper');

    // A second print of the same sale is allowed.
    assert.match(await imprimirRecibo(), /Forma de pago \(dividido\):/);

    await p.click(sel.tid('nueva-venta'));
    await p.waitFor(sel.tid('vender-tile'));
    assert.equal(await p.textOf(`${tile(5)} ${sel.tid('tile-disp')}`), 'Agotado');
    assert.equal(await p.exists(sel.tid('division')), false, 'the split is off after a sale');

    // The stored records, as the backup on disk holds them.
    const folder = backupsFolder(root);
    const data = await waitFor(() => {
      const ultimo = backupFiles(folder).at(-1);
      const d = ultimo && readBackup(folder, ultimo).data;
      return d?.dulce_ventas?.includes('mixto') ? d : null;
    }, 15000, 'a backup holding the sale');
    const [venta] = JSON.parse(data.dulce_ventas);
    assert.equal(venta.method, 'mixto');
    assert.deepEqual(venta.pagos, [{ m: 'efectivo', monto: 4 }, { m: 'pm', monto: 16 }]);
    assert.deepEqual([venta.total, venta.subtotal, venta.descuento, venta.iva, venta.empaque, venta.origen, venta.bcv],
      [20, 20, 0, 0, 0, 'Tienda', 92.47]);
    assert.deepEqual(venta.items.map((it) => [it.productId, it.qty, it.price]), [[5, 5, 4]]);
    assert.deepEqual([venta.nro, venta.serie, venta.cajero, 'numerar' in venta], [1, 'venta', 'dueno', false]);
    assert.equal(JSON.parse(data.dulce_productos).find((x) => x.id === 5).stock, 0);
  });

  test('the confirmation counts "1 unidad" and "2 unidades"', async () => {
    const casos = [
      [1, '1 unidad · $2,50 · Efectivo $'],
      [2, '2 unidades · $5,00 · Zelle'],
    ];
    for (const [n, resumen] of casos) {
      await tocar(tile(3), n);
      if (n === 2) await p.click(`${sel.tid('metodo-1')} [data-pay="zelle"]`);
      await p.click(sel.tid('cobrar'));
      await p.waitForText(sel.tid('venta-resumen'), resumen);
      await p.click(sel.tid('nueva-venta'));
      await p.waitFor(sel.tid('vender-tile'));
    }
    assert.equal(await p.textOf(`${tile(3)} ${sel.tid('tile-disp')}`), '5 disp.');
  });

  test('a sale of 5678.9 prints 5.678,90, and a sale after a new rate converts with that rate', async () => {
    await p.openAsOwner('productos', PIN);
    await p.click('[data-testid="producto-fila"][data-id="1"] [data-testid="producto-editar"]');
    await p.waitFor(sel.tid('receta-modal'));
    await p.type(`${sel.tid('receta-precio')} input`, '5678.9');
    await p.type(sel.tid('receta-stock'), '1');
    await p.click(sel.tid('receta-guardar'));
    await waitFor(async () => !(await p.exists(sel.tid('receta-modal'))), 5000, 'the editor to close');

    await abrirVender();
    await tocar(tile(1));
    await p.click(sel.tid('cobrar'));
    await p.waitFor(sel.tid('venta-hecha'));
    let recibo = await imprimirRecibo();
    assert.match(recibo, /1x Torta de chocolate \(1kg\)\s+\$5\.678,90/);
    assert.match(recibo, /TOTAL\s+\$5\.678,90/);
    assert.match(recibo, /En bolívares\s+Bs 525\.127,88/);
    assert.match(recibo, /Forma de pago: Efectivo \$/);

    await p.click(sel.nav('admin'));
    await p.type(sel.tid('bcv-campo'), '40');
    await p.click(sel.tid('bcv-boton'));
    await p.waitForText(sel.tid('bcv-boton'), '✓ Tasa guardada');
    await abrirVender();
    await p.waitForText(tile(3), 'Bs 100,00');
    await tocar(tile(3));
    await p.click(sel.tid('cobrar'));
    await p.waitForText(sel.tid('venta-total'), 'Total$2,50 · Bs 100,00');
    recibo = await imprimirRecibo();
    assert.match(recibo, /En bolívares\s+Bs 100,00/);
  });
});
