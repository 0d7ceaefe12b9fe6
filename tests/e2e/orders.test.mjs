// Custom orders in the real program: the proposed delivery date, an order paid in full at
// registration and its sale, preparation that takes one batch of the recipe, delivery with
// money due, deposits after delivery, the printed note, card order and deletion.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel, dialogText, acceptDialog, dismissDialog } from './lib/page.mjs';
import { printedText } from './lib/printed.mjs';
import { applyOps, storedText } from './lib/records.mjs';
import { INGREDIENTES_INIT } from '../../page/src/catalogue/seed.js';

const PIN = '2580';
const tarjeta = (id) => `[data-testid="encargo"][data-id="${id}"]`;

describe('custom orders', () => {
  const root = tempFolder();
  let app;
  let p;
  let impresos = 0;
  const js = (script, args = []) => app.session.execute(script, args);
  const valor = (css) => js('const e = document.querySelector(arguments[0]); return e && e.value', [css]);
  const leer = async (key) => JSON.parse((await storedText(app.session, key)) ?? 'null');
  /** Waits until the stored list under `key` satisfies `check`, and returns it. */
  const guardado = (key, check, what) => waitFor(async () => {
    const v = await leer(key);
    return Array.isArray(v) && check(v) ? v : null;
  }, 10000, what);
  const descs = () => js('return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent)', [sel.tid('encargo-desc')]);
  const idDe = async (desc) => {
    const e = (await leer('dulce_encargos')).find((x) => x.desc === desc);
    assert.ok(e, `the order "${desc}" is stored`);
    return e.id;
  };

  // Answers the open question, then waits for the web view to close it: a command sent
  // while it still stands would fail with "unexpected alert open".
  async function responder(aceptar) {
    await (aceptar ? acceptDialog(app.session) : dismissDialog(app.session));
    await waitFor(() => dialogText(app.session).then(() => false, () => true), 5000, 'the question to close');
  }

  async function nuevoEncargo({ cliente, desc, receta, precio, costo, abono, metodo }) {
    await p.click(sel.tid('encargo-nuevo'));
    await p.waitFor(sel.tid('encargo-modal'));
    await p.type(sel.tid('encargo-cliente-campo'), cliente);
    if (receta !== undefined) {
      await p.click(`${sel.tid('encargo-receta')} option[value="${receta}"]`);
      await waitFor(async () => (await app.session.execute('return document.querySelector(arguments[0]).value', [sel.tid('encargo-receta')])) === receta,
        5000, `the recipe ${receta} chosen`);
    }
    if (desc !== undefined) await p.type(sel.tid('encargo-desc-campo'), desc);
    if (precio !== undefined) await p.type(`${sel.tid('encargo-precio')} input`, precio);
    if (costo !== undefined) await p.type(`${sel.tid('encargo-costo')} input`, costo);
    if (abono !== undefined) await p.type(`${sel.tid('encargo-abono')} input`, abono);
    if (metodo) await p.click(`${sel.tid('encargo-metodo')} [data-pay="${metodo}"]`);
    // On a busy machine the last keys may take a moment to enable the button.
    await waitFor(() => app.session.execute('return !document.querySelector(arguments[0]).disabled', [sel.tid('encargo-registrar')]),
      5000, 'the register button enabled');
    await p.click(sel.tid('encargo-registrar'));
    await waitFor(async () => !(await p.exists(sel.tid('encargo-modal'))), 5000, 'the dialog to close');
  }

  async function imprimirNota(css) {
    await p.click(css);
    return printedText(root, ++impresos, { layout: true, what: 'the printed note' });
  }

  before(async () => {
    app = await startApp(root);
    p = page(app.session);
    // A pantry short of cocoa: 50 g against the 80 g the chocolate cake takes. Written as list
    // rows, the way the page writes its lists, so that the page's next change applies to it.
    // The page's own first write of the pantry must land before, or it would replace this one.
    await waitFor(() => storedText(app.session, 'dulce_ings'), 10000, 'the first write of the pantry');
    const ings = INGREDIENTES_INIT.map((i) => (i.id === 'cacao' ? { ...i, stock: 50 } : i));
    const r = await applyOps(app.session, [{ op: 'list', k: 'dulce_ings', items: ings.map((i) => JSON.stringify(i)) }]);
    assert.ok('ok' in r, JSON.stringify(r));
    await app.session.refresh();
    await waitFor(() => p.exists(sel.nav('encargos')), 20000, 'the page after reloading');
    await p.click(sel.nav('encargos'));
    await p.waitFor(sel.screen('encargos'));
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('an empty list, and a new order proposes three local calendar days ahead', async () => {
    assert.equal(await p.textOf(sel.tid('tab-activos')), 'Activos (0)');
    assert.equal(await p.textOf(sel.tid('encargos-vacio')), 'No hay encargos activos. Registra el próximo con “＋ Nuevo encargo”.');
    await p.click(sel.tid('encargo-nuevo'));
    await p.waitFor(sel.tid('encargo-modal'));
    // The page's own local calendar: today's date three days on.
    const esperada = await js(`const d = new Date(); const t = new Date(d.getFullYear(), d.getMonth(), d.getDate() + 3);
      return [t.getFullYear(), String(t.getMonth() + 1).padStart(2, '0'), String(t.getDate()).padStart(2, '0')].join('-');`);
    assert.equal(await valor(sel.tid('encargo-fecha')), esperada);
    assert.equal(await js('return document.activeElement && document.activeElement.dataset.testid'), 'encargo-cliente-campo');
    assert.equal(await js('return document.querySelector(arguments[0]).disabled', [sel.tid('encargo-registrar')]), true);
    await p.click(sel.tid('encargo-cancelar'));
    await waitFor(async () => !(await p.exists(sel.tid('encargo-modal'))), 5000, 'the dialog to close');
  });

  test('a first deposit typed above the price pays it in full: "✓ Pagado completo", no "Abonar", one sale carrying the whole cost', async () => {
    await nuevoEncargo({ cliente: ' Ana Pérez ', desc: 'Torta de fresas', precio: '40', costo: '16', abono: '60', metodo: 'zelle' });
    const [e] = await guardado('dulce_encargos', (l) => l.length === 1 && l[0].pagos?.length === 1, 'the paid order');
    assert.deepEqual([e.cliente, e.desc, e.precio, e.costoEst, e.estado, e.productoId], ['Ana Pérez', 'Torta de fresas', 40, 16, 'pendiente', null]);
    assert.deepEqual([e.pagos[0].monto, e.pagos[0].method], [40, 'zelle']);

    const ventas = await guardado('dulce_ventas', (l) => l.length === 1, 'the deposit sale');
    const [v] = ventas;
    assert.deepEqual([v.total, v.subtotal, v.cost, v.method, v.origen, v.encargoId], [40, 40, 16, 'zelle', 'Encargo', e.id]);
    assert.deepEqual(v.items, [{ name: 'Encargo: Torta de fresas (Ana Pérez)', qty: 1, price: 40 }]);

    await p.waitFor(tarjeta(e.id));
    assert.equal(await p.textOf(`${tarjeta(e.id)} ${sel.tid('encargo-pagado')}`), '✓ Pagado completo');
    assert.equal(await p.exists(`${tarjeta(e.id)} ${sel.tid('encargo-abonar')}`), false);
    assert.equal(await p.exists(`${tarjeta(e.id)} ${sel.tid('encargo-eliminar')}`), false, 'no deletion while locked');
    assert.match(await p.textOf(`${tarjeta(e.id)} ${sel.tid('encargo-pago')}`), /^💵 \$40,00 · Zelle · \d{2} \S+$/);
  });

  test('confirming the ingredient question drops a short ingredient to 0; declining delivery keeps it in preparation', async () => {
    await nuevoEncargo({ cliente: 'Luis', receta: '1' });
    const id = await idDe('Torta de chocolate (1kg)');
    const [e] = await leer('dulce_encargos');
    assert.deepEqual([e.precio, e.costoEst, e.porciones, e.productoId, e.pagos], [25, 14.3, 12, 1, []]);
    assert.equal((await leer('dulce_ventas')).length, 1, 'no deposit, no sale');

    await p.click(`${tarjeta(id)} ${sel.tid('encargo-preparar')}`);
    assert.equal(await dialogText(app.session),
      '¿Descontar los ingredientes de la receta “Torta de chocolate (1kg)” (una preparación) del inventario?');
    await responder(true);
    const ings = await guardado('dulce_ings', (l) => l.find((i) => i.id === 'cacao')?.stock === 0, 'the cocoa at 0');
    assert.equal(ings.find((i) => i.id === 'harina').stock, 4600);
    assert.equal(ings.find((i) => i.id === 'huevo').stock, 55);
    const prep = await guardado('dulce_encargos', (l) => l.find((x) => x.id === id)?.estado === 'preparando', 'in preparation');
    assert.equal(prep.find((x) => x.id === id).descontado, true);
    await p.waitForText(`${tarjeta(id)} ${sel.tid('encargo-estado')}`, '👩‍🍳 Preparando');
    assert.equal(await p.exists(`${tarjeta(id)} ${sel.tid('encargo-preparar')}`), false, 'asked once only');

    await p.click(`${tarjeta(id)} ${sel.tid('encargo-entregar')}`);
    assert.equal(await dialogText(app.session),
      'Este encargo tiene un saldo pendiente de $25,00. ¿Entregar de todas formas? (El saldo quedará registrado; puedes cobrarlo luego con “Abonar”.)');
    await responder(false);
    assert.equal(await p.textOf(`${tarjeta(id)} ${sel.tid('encargo-estado')}`), '👩‍🍳 Preparando');
    assert.equal((await leer('dulce_encargos')).find((x) => x.id === id).estado, 'preparando');
  });

  test('delivered with money due, the order still takes deposits; "Mitad" and "Todo"; the printed note', async () => {
    const id = await idDe('Torta de chocolate (1kg)');
    await p.click(`${tarjeta(id)} ${sel.tid('encargo-entregar')}`);
    await responder(true);
    await waitFor(async () => !(await p.exists(tarjeta(id))), 5000, 'the order to leave the active tab');
    await p.click(sel.tid('tab-entregados'));
    await p.waitForText(`${tarjeta(id)} ${sel.tid('encargo-estado')}`, '✓ Entregado');
    assert.equal(await p.exists(`${tarjeta(id)} ${sel.tid('encargo-entrega')}`), false, 'no delivery chip once delivered');
    assert.equal(await p.textOf(`${tarjeta(id)} ${sel.tid('encargo-cifras')}`), 'Precio $25,00 · Abonado $0,00 · Resta $25,00 (Bs 2.311,75)');

    await p.click(`${tarjeta(id)} ${sel.tid('encargo-abonar')}`);
    await p.waitFor(sel.tid('abono-modal'));
    const campo = `${sel.tid('abono-monto')} input`;
    assert.equal(await valor(campo), '25');
    await p.click(sel.tid('abono-mitad'));
    await waitFor(async () => (await valor(campo)) === '12.5', 5000, '"Mitad" → 12.5');
    await p.click(sel.tid('abono-todo'));
    await waitFor(async () => (await valor(campo)) === '25', 5000, '"Todo" → 25');
    await p.type(campo, '10');
    await p.click(`${sel.tid('abono-metodo')} [data-pay="efectivo"]`);
    assert.equal(await p.textOf(sel.tid('abono-registrar')), 'Registrar $10,00');
    await p.click(sel.tid('abono-registrar'));

    const ventas = await guardado('dulce_ventas', (l) => l.length === 2, 'the second deposit sale');
    assert.deepEqual([ventas[0].total, ventas[0].method, ventas[0].origen, ventas[0].encargoId], [10, 'efectivo', 'Encargo', id]);
    assert.ok(Math.abs(ventas[0].cost - 14.3 * 10 / 25) < 1e-9, `cost ${ventas[0].cost}`);
    await p.waitForText(`${tarjeta(id)} ${sel.tid('encargo-cifras')}`, 'Resta $15,00');

    const nota = await imprimirNota(`${tarjeta(id)} ${sel.tid('encargo-imprimir')}`);
    for (const t of ['Nota de encargo', `Nota #${String(id).slice(-5)}`, 'Cliente: Luis', 'Porciones: 12 personas',
      'Pedido: Torta de chocolate (1kg)', '¡Gracias por su encargo!']) {
      assert.ok(nota.includes(t), `"${t}" in the note:\n${nota}`);
    }
    assert.match(nota, /Precio total\s+\$25,00/);
    assert.match(nota, /Abono \d{2}\/\d{2}\/\d{2} · Efectivo \$\s+-\$10,00/);
    assert.match(nota, /Abonado\s+\$10,00/);
    assert.match(nota, /RESTA\s+\$15,00/);
    assert.match(nota, /Resta Bs 1\.387,05/);
    await p.click(sel.tid('tab-activos'));
  });

  test('two active orders for one date list newest first', async () => {
    await nuevoEncargo({ cliente: 'Marta', desc: 'Primero', precio: '10' });
    await nuevoEncargo({ cliente: 'Marta', desc: 'Segundo', precio: '10' });
    await waitFor(async () => (await descs()).includes('Segundo'), 5000, 'the second card');
    const lista = await descs();
    assert.ok(lista.indexOf('Segundo') < lista.indexOf('Primero'), lista.join(' | '));
    assert.equal(await p.textOf(sel.tid('tab-activos')), 'Activos (3)');
  });

  test('deleting an order, only while unlocked and once confirmed, leaves its deposit sales', async () => {
    await p.openAsOwner('admin', PIN);
    await p.click(sel.nav('encargos'));
    await p.waitFor(sel.screen('encargos'));
    const id = await idDe('Torta de fresas');
    await p.click(`${tarjeta(id)} ${sel.tid('encargo-eliminar')}`);
    assert.equal(await dialogText(app.session), '¿Eliminar el encargo de Ana Pérez? Los abonos ya cobrados quedan en el balance.');
    await responder(false);
    assert.ok(await p.exists(tarjeta(id)), 'declining keeps it');

    await p.click(`${tarjeta(id)} ${sel.tid('encargo-eliminar')}`);
    await responder(true);
    await waitFor(async () => !(await p.exists(tarjeta(id))), 5000, 'the card gone');
    await guardado('dulce_encargos', (l) => l.length === 3 && !l.some((x) => x.id === id), 'the order removed');
    const ventas = await leer('dulce_ventas');
    assert.equal(ventas.filter((v) => v.encargoId === id).length, 1, 'its deposit sale stays');
    assert.equal(ventas.length, 2);
  });
  test('an order edited, a deposit returned in Balance reopening its balance, and an order cancelled with its deposits returned', async () => {
    await p.openAsOwner('admin', PIN);
    await p.click(sel.nav('encargos'));
    await p.waitFor(sel.screen('encargos'));
    await nuevoEncargo({ cliente: 'Luis', desc: 'Torta editable', precio: '57', costo: '20', abono: '23' });
    const id = await idDe('Torta editable');
    await p.click(`${tarjeta(id)} ${sel.tid('encargo-editar')}`);
    await p.waitFor(sel.tid('encargo-modal'));
    assert.equal(await valor(`${sel.tid('encargo-precio')} input`), '57');
    const precio = `${sel.tid('encargo-precio')} input`;
    await js('document.querySelector(arguments[0]).select()', [precio]);
    await p.type(precio, '15');
    await p.waitForText(sel.tid('encargo-error'), 'El precio no puede quedar por debajo de lo ya abonado');
    assert.equal(await js('return document.querySelector(arguments[0]).disabled', [sel.tid('encargo-registrar')]), true);
    await js('document.querySelector(arguments[0]).select()', [precio]);
    await p.type(precio, '60');
    await waitFor(() => js('return !document.querySelector(arguments[0]).disabled', [sel.tid('encargo-registrar')]), 5000, 'save enabled');
    await p.click(sel.tid('encargo-registrar'));
    const editado = (await guardado('dulce_encargos', (l) => l.some((x) => x.id === id && x.precio === 60), 'the edit')).find((x) => x.id === id);
    assert.deepEqual([editado.pagos.length, editado.pagos[0].monto, editado.estado], [1, 23, 'pendiente']);

    // The deposit's sale returned in Balance: the order owes it again, and shows it struck through.
    await p.click(sel.nav('balance'));
    await p.waitFor(sel.screen('balance'));
    const venta = (await leer('dulce_ventas')).find((v) => v.encargoId === id);
    const fila = await js(`return [...document.querySelectorAll('[data-testid="venta-fila"]')].findIndex((f) =>
      f.textContent.includes(arguments[0]) && !!f.querySelector('[data-testid="venta-devolver"]'))`, [`#${String(venta.nro).padStart(6, '0')}`]);
    assert.equal(venta.serie, 'abono', 'a deposit is numbered in the deposits\' own series');
    assert.ok(fila >= 0, 'the deposit sale is listed');
    await js('document.querySelectorAll(\'[data-testid="venta-fila"]\')[arguments[0]].querySelector(\'[data-testid="venta-devolver"]\').click()', [fila]);
    await waitFor(() => dialogText(app.session).catch(() => null), 5000, 'the question');
    await responder(true);
    await guardado('dulce_encargos', (l) => l.find((x) => x.id === id)?.pagos[0].devuelto === true, 'the deposit marked returned');
    await p.click(sel.nav('encargos'));
    await p.waitFor(tarjeta(id));
    assert.equal(await js('return document.querySelector(arguments[0]).dataset.devuelto', [`${tarjeta(id)} ${sel.tid('encargo-abono')}`]), 'si');
    assert.match(await p.textOf(`${tarjeta(id)} ${sel.tid('encargo-cifras')}`), /Abonado \$0,00 · Resta \$60,00/);

    // Cancelled (asked first), its deposit returned through Balance's return.
    await nuevoEncargo({ cliente: 'Rosa', desc: 'Torta cancelada', precio: '30', abono: '12' });
    const otro = await idDe('Torta cancelada');
    const devAntes = (await leer('dulce_devoluciones') ?? []).length;
    await p.click(`${tarjeta(otro)} ${sel.tid('encargo-cancelar-encargo')}`);
    assert.match(await dialogText(app.session), /^¿Cancelar el encargo de Rosa\?/);
    // The second question follows the first at once.
    await acceptDialog(app.session);
    const segunda = await waitFor(async () => {
      const t = await dialogText(app.session).catch(() => null);
      return t && !t.startsWith('¿Cancelar') ? t : null;
    }, 5000, 'the deposits question');
    assert.match(segunda, /^¿Devolver también su abono \(\$12,00\)\?/);
    await responder(true);
    const [cancelado] = (await guardado('dulce_encargos', (l) => l.find((x) => x.id === otro)?.estado === 'cancelado', 'the cancellation'))
      .filter((x) => x.id === otro);
    assert.equal(cancelado.pagos[0].devuelto, true);
    const ventas = await guardado('dulce_ventas', (l) => l.find((v) => v.encargoId === otro)?.devuelta === true, 'its deposit sale returned');
    assert.equal(ventas.filter((v) => v.encargoId === otro).length, 1);
    assert.equal((await leer('dulce_devoluciones')).length, devAntes + 1);
    assert.equal(await p.exists(tarjeta(otro)), false, 'out of the active orders');
    await p.click(sel.tid('tab-cancelados'));
    await p.waitFor(tarjeta(otro));
    assert.equal(await p.textOf(`${tarjeta(otro)} ${sel.tid('encargo-estado')}`), '✕ Cancelado');
  });
});
