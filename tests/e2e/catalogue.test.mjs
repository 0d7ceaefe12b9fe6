// The catalogue in the real program: the pantry, the products with their costs, the recipe
// editor, production of batches and the printed menu, all on the seed data.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel, dialogText, acceptDialog, dismissDialog } from './lib/page.mjs';
import { printedText } from './lib/printed.mjs';
import { storedText } from './lib/records.mjs';

const PIN = '2580';
// The danger colour as the dark theme draws it.
const ROJO = 'rgb(255, 107, 112)';
const fila = (id) => `[data-testid="producto-fila"][data-id="${id}"]`;

describe('catalogue and costing on the seed data', () => {
  const root = tempFolder();
  let app;
  let p;
  const js = (script, args = []) => app.session.execute(script, args);
  const textos = (css) => js('return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent)', [css]);
  const valor = (css) => js('return document.querySelector(arguments[0]).value', [css]);
  const color = (css) => js('return getComputedStyle(document.querySelector(arguments[0])).color', [css]);
  const clickN = async (css, n) => app.session.click((await app.session.findAll(css))[n]);

  before(async () => {
    app = await startApp(root);
    p = page(app.session);
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('the seed pantry is worth $68,20 and lists the twelve ingredients', async () => {
    await p.openAsOwner('ingredientes', PIN);
    assert.equal(await p.textOf(sel.tid('despensa-valor')), '$68,20');
    const filas = await textos(sel.tid('ing-fila'));
    assert.equal(filas.length, 12);
    assert.match(filas[0], /Harina de trigo\$1,20 por kg5 kg/, 'grams by the kilo');
    assert.match(filas[2], /Huevos\$0,14 por und60 und/);
    assert.ok(filas.every((f) => !f.includes('¡Queda poco!')));
  });

  test('a new ingredient: the calculator fills the cost, low stock is marked, deletion asks first', async () => {
    await p.click(sel.tid('ing-nuevo'));
    assert.equal(await js('return document.activeElement.dataset.testid'), 'ing-nombre', 'the name has the focus');
    assert.equal(await js('return document.querySelector(arguments[0]).disabled', [sel.tid('ing-guardar')]), true);
    await p.type(sel.tid('ing-nombre'), 'Sal marina');
    await p.click(sel.tid('ing-unidad-und'));
    await p.waitForText(sel.tid('ing-modal'), 'Stock actual (und)');
    await p.type(sel.tid('ing-stock'), '5');
    await p.type(sel.tid('ing-pagado'), '2');
    await p.type(sel.tid('ing-por'), '3');
    await p.click(sel.tid('ing-calcular'));
    assert.equal(await valor(`${sel.tid('ing-costo')} input`), '0,66667');
    await p.click(sel.tid('ing-guardar'));
    await waitFor(async () => (await textos(sel.tid('ing-fila'))).length === 13, 5000, 'the new row');
    const nueva = (await textos(sel.tid('ing-fila')))[12];
    assert.match(nueva, /Sal marina\$0,67 por und5 und¡Queda poco!/);

    await clickN(sel.tid('ing-editar'), 12);
    await p.waitForText('[role="dialog"]', 'Editar ingrediente');
    await p.type(sel.tid('ing-stock'), '6');
    await p.click(sel.tid('ing-guardar'));
    await waitFor(async () => !(await textos(sel.tid('ing-fila')))[12].includes('¡Queda poco!'), 5000, 'no mark at 6');

    await clickN(sel.tid('ing-editar'), 12);
    await p.click(sel.tid('ing-eliminar'));
    assert.equal(await dialogText(app.session), '¿Eliminar este ingrediente? Las recetas que lo usan quedarán incompletas.');
    await dismissDialog(app.session);
    assert.ok(await p.exists(sel.tid('ing-modal')), 'declining keeps the dialog open');
    // The keyboard: the focus starts on "Cancelar", Esc cancels, Enter chooses the action.
    await p.click(sel.tid('ing-eliminar'));
    assert.equal(await app.session.execute('return document.activeElement?.dataset.testid'), 'dialogo-no');
    assert.match(await app.session.execute('return document.querySelector(\'[data-testid="dialogo-si"]\').textContent'), /^Eliminar$/);
    await app.session.keys('\uE00C');
    await waitFor(() => dialogText(app.session).then(() => false, () => true), 5000, 'Esc to close the question');
    assert.equal((await textos(sel.tid('ing-fila'))).length, 13, 'Esc deletes nothing');
    await p.click(sel.tid('ing-eliminar'));
    await app.session.keys('\uE007');
    await waitFor(async () => (await textos(sel.tid('ing-fila'))).length === 12, 5000, 'the row gone');
    assert.equal(await p.exists(sel.tid('ing-modal')), false);
  });

  test('the chocolate cake reads costo $14,30 · +$10,70 and its editor shows the figures of the example', async () => {
    await p.openAsOwner('productos', PIN);
    assert.equal(await p.textOf(`${fila(1)} ${sel.tid('producto-costo')}`), 'costo $14,30 · +$10,70');
    assert.equal(await p.textOf(`${fila(4)} ${sel.tid('producto-pista')}`),
      'con tus ingredientes puedes hacer la receta 4 veces (64 brownies)');
    assert.equal(await color(`${fila(1)} ${sel.tid('producto-stock')}`), ROJO, 'an empty shop window is red');

    await p.click(`${fila(1)} ${sel.tid('producto-editar')}`);
    await p.waitFor(sel.tid('receta-modal'));
    const figuras = [
      ['costo-ingredientes', 'Ingredientes$4,00'],
      ['costo-mano-obra', 'Mano de obra$8,00'],
      ['costo-insumos', 'Insumos$2,30'],
      ['costo-total', 'Total$14,30'],
      ['costo-ganancia', 'Ganancia$10,70'],
      ['receta-porcion', '= $2,08 por porción (12 personas)'],
    ];
    for (const [id, texto] of figuras) assert.equal(await p.textOf(sel.tid(id)), texto, id);
    assert.deepEqual(await textos(sel.tid('receta-sugerencia')), ['×1,5 ($21,45)', '×2 ($28,60)', '×2,5 ($35,75)', '×3 ($42,90)']);
    assert.equal(await p.textOf(sel.tid('receta-semaforo')), '43% · pierdes o casi');
    assert.equal(await color(sel.tid('receta-semaforo')), ROJO);

    // The figures follow every keystroke; a suggestion fills the price.
    await clickN(sel.tid('receta-sugerencia'), 1);
    // On a busy machine the field may be drawn a moment after the click.
    await waitFor(async () => (await valor(`${sel.tid('receta-precio')} input`)) === '28,6', 5000, 'the suggested price').catch(() => {});
    assert.equal(await valor(`${sel.tid('receta-precio')} input`), '28,6');
    await p.waitForText(sel.tid('receta-semaforo'), '50% · ajustado');
    await p.type(`${sel.tid('receta-precio')} input`, '10');
    await p.waitForText(sel.tid('costo-ganancia'), 'Ganancia-$4,30');
    assert.equal(await color(`${sel.tid('costo-ganancia')} span:last-child`), ROJO);
    await p.click(sel.tid('receta-cancelar'));
    assert.equal(await p.textOf(`${fila(1)} ${sel.tid('producto-costo')}`), 'costo $14,30 · +$10,70', 'cancel changes nothing');
  });

  test('the search finds BROW, and a search with no match says so', async () => {
    await p.type(sel.tid('producto-buscar'), 'BROW');
    assert.deepEqual(await textos(sel.tid('producto-nombre')), ['Brownie']);
    await p.type(sel.tid('producto-buscar'), 'pizza');
    await p.waitForText(sel.tid('productos-vacio'), 'No hay productos. Toca “＋ Nuevo producto”.');
    await p.type(sel.tid('producto-buscar'), ' ');
    await waitFor(async () => (await textos(sel.tid('producto-fila'))).length === 6, 5000, 'all six again');
  });

  test('an ingredient added from the recipe editor stays in the pantry when the edit is cancelled', async () => {
    await p.click(sel.tid('producto-nuevo'));
    await p.waitForText('[role="dialog"]', 'Nuevo producto');
    await p.click(sel.tid('receta-nuevo-ing'));
    await p.type(sel.tid('ing-nombre'), 'Coco rallado');
    await p.type(`${sel.tid('ing-costo')} input`, '0.012');
    await p.click(sel.tid('ing-guardar'));
    await waitFor(async () => !(await p.exists(sel.tid('ing-modal'))), 5000, 'the ingredient dialog to close');
    assert.equal(await p.exists(sel.tid('receta-linea')), false, 'it adds no recipe line');
    await p.click(sel.tid('receta-cancelar'));
    await p.click(sel.nav('ingredientes'));
    await p.waitFor(sel.screen('ingredientes'));
    const filas = await textos(sel.tid('ing-fila'));
    assert.equal(filas.length, 13);
    assert.match(filas[12], /^🥣Coco rallado\$12,00 por kg0 g¡Queda poco!/);
  });

  test('producing the cupcake three times takes the worked quantities and raises its stock from 8 to 44', async () => {
    await p.click(sel.nav('productos'));
    await p.waitFor(sel.screen('productos'));
    assert.equal(await p.textOf(`${fila(3)} ${sel.tid('producto-stock')}`), '8');
    await p.click(`${fila(3)} ${sel.tid('producto-producir')}`);
    await p.waitFor(sel.tid('producir-modal'));
    await p.click(sel.tid('producir-menos'));
    assert.equal(await p.textOf(sel.tid('producir-cuenta')), '1', 'never below 1');
    for (let k = 0; k < 2; k++) await p.click(sel.tid('producir-mas'));
    assert.equal(await p.textOf(sel.tid('producir-cuenta')), '3');
    assert.equal(await p.textOf(sel.tid('producir-confirmar')), 'Producir +36 und');
    assert.deepEqual(await textos(sel.tid('producir-fila')), [
      '🌾 Harina de trigo900 g (hay 5.000)',
      '🧂 Azúcar750 g (hay 4.000)',
      '🥚 Huevos9 und (hay 60)',
      '🧈 Mantequilla450 g (hay 1.500)',
      '🥛 Leche líquida540 ml (hay 3.000)',
      '🌼 Esencia de vainilla30 ml (hay 200)',
      '⚪ Polvo de hornear24 g (hay 250)',
    ]);
    await p.click(sel.tid('producir-confirmar'));
    await p.waitForText(`${fila(3)} ${sel.tid('producto-stock')}`, '44');
    assert.equal(await p.textOf(`${fila(3)} ${sel.tid('producto-pista')}`),
      'con tus ingredientes puedes hacer la receta 7 veces (84 unidades)', 'hints follow the new pantry');

    await p.click(sel.nav('ingredientes'));
    await p.waitFor(sel.screen('ingredientes'));
    assert.deepEqual(await textos(sel.tid('ing-stock-txt')), [
      '4,10 kg', '3,25 kg', '51 und', '1,05 kg', '2,46 L', '1,20 L', '900 g', '500 g',
      '800 g', '170 ml', '226 g', '1 L', '0 g',
    ]);
  });

  test('the menu of the seeds in "$ y Bs" at 92,47 prints the cake at $25,00 · Bs 2.311,75', async () => {
    await p.click(sel.nav('productos'));
    await p.click(sel.tid('menu-generar'));
    await p.waitFor(sel.tid('menu-builder'));
    await p.click(sel.tid('menu-moneda-ambos'));
    await waitFor(() => js('return document.querySelector(arguments[0]).getAttribute("aria-pressed") === "true"',
      [sel.tid('menu-moneda-ambos')]), 5000, 'the currency chosen');
    assert.equal(await p.textOf(sel.tid('menu-imprimir')), '🖨️ Imprimir / Guardar PDF (6)');
    // Leaving out both desserts removes their section from the page.
    const nombres = await textos(sel.tid('menu-fila'));
    for (const nombre of ['Quesillo', 'Tres leches (porción)']) {
      await clickN(sel.tid('menu-fila'), nombres.findIndex((t) => t.includes(nombre)));
    }
    await p.waitForText(sel.tid('menu-imprimir'), '(4)');
    await p.click(sel.tid('menu-imprimir'));
    assert.equal(await p.exists(sel.tid('menu-builder')), false, 'printing closes the builder');

    const text = await printedText(root, 1, { what: 'the printed menu' });
    for (const t of ['Menú', 'Carta', 'TORTAS', 'Torta de chocolate (1kg)', '$25,00 · Bs 2.311,75', '$2,50 · Bs 231,18',
      'Tasa del día: Bs 92,47/$ · Precios sujetos a cambio.']) {
      assert.ok(text.includes(t), `"${t}" in the PDF:\n${text}`);
    }
    assert.ok(!text.includes('POSTRES') && !text.includes('Quesillo'), 'the excluded section is gone');
    assert.doesNotMatch(text, /Recetas y productos/);
  });
  test('"➕ Compra" raises the stock, takes the purchase\'s cost and enters the expense', async () => {
    await p.openAsOwner('ingredientes', PIN);
    const leer = async (k) => JSON.parse((await storedText(app.session, k)) ?? '[]');
    const antes = (await leer('dulce_ings')).find((x) => x.id === 'huevo');
    const gastosAntes = (await leer('dulce_gastos')).length;
    await clickN(sel.tid('ing-compra'), (await leer('dulce_ings')).findIndex((x) => x.id === antes.id));
    await p.waitFor(sel.tid('compra-modal'));
    const campos = await app.session.findAll(`${sel.tid('compra-modal')} input[inputmode="decimal"]`);
    await app.session.type(campos[0], '30');
    await p.click(sel.tid('compra-unidad'));
    await app.session.type(campos[1], '0.2');
    await p.waitForText(sel.tid('compra-resumen'), 'El costo por und cambia de $0,14 a $0,20.');
    await p.click(`${sel.tid('compra-metodo')} [data-pay="efectivo"]`);
    await p.click(sel.tid('compra-registrar'));
    const despues = await waitFor(async () => {
      const i = (await leer('dulce_ings')).find((x) => x.id === antes.id);
      return i && i.stock !== antes.stock ? i : null;
    }, 5000, 'the purchase stored');
    assert.deepEqual([despues.stock, despues.cost], [Number(antes.stock) + 30, 0.2]);
    const gastos = await waitFor(async () => {
      const g = await leer('dulce_gastos');
      return g.length === gastosAntes + 1 ? g : null;
    }, 5000, 'the expense');
    assert.deepEqual([gastos[0].desc, gastos[0].monto, gastos[0].method], [`Compra: ${antes.name}`, 6, 'efectivo']);
  });
});
