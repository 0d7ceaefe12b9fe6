// The orders screen and its dialogs drawn to HTML in Node, with stored values of the wrong
// shape: none may throw or come out blank, and the sales history is never read. Dialogs are
// drawn in place (no portal).
process.env.TZ = 'America/New_York';

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { textoDe, cargarPantallas, MODAL_EN_LINEA } from '../../testing/pantallasEnNode.js';
import { INGREDIENTES_INIT, PRODUCTOS_INIT } from '../catalogue/seed.js';

let pantallas;
before(async () => {
  pantallas = await cargarPantallas(dirname(fileURLToPath(import.meta.url)), {
    Encargos: './Encargos.jsx',
    EncargoModal: './EncargoModal.jsx',
    AbonoModal: './AbonoModal.jsx',
  }, [[/\/Modal\.jsx$/, MODAL_EN_LINEA]]);
});
after(() => pantallas.cerrar());
const dibujar = (comp, props, guardado) => pantallas.dibujar(comp, props, guardado);
const nada = () => {};
const sinEtiquetas = textoDe;

const HISTORIAL_INTOCABLE = new Proxy([], {
  get(_, k) {
    throw new Error(`the orders screen read the sales history (${String(k)})`);
  },
});

const pantalla = (encargos, extra) => dibujar('Encargos', {
  encargos, setEncargos: nada, productos: PRODUCTOS_INIT, ings: INGREDIENTES_INIT, setIngs: nada, ventas: HISTORIAL_INTOCABLE,
  setVentas: nada, bcv: 90, imprimirEncargo: nada, unlocked: false, ...extra,
});

const encargo = (extra) => ({
  id: 1741660012345, ts: 1, cliente: 'Ana', tel: '', desc: 'Torta de fresas', productoId: null, fechaEntrega: '2099-03-13',
  horaEntrega: '', porciones: null, precio: 40, costoEst: 16, pagos: [], estado: 'pendiente', ...extra,
});

test('the screen draws every stored value of the wrong shape without reading the history', () => {
  const casos = [
    [null, 'x', null, undefined],
    ['abc', {}, 'x', 'abc'],
    [[null, 3, { id: {}, cliente: [], desc: {}, precio: 'x', pagos: 'y', estado: 9, fechaEntrega: 5, porciones: {} }], [null], [7], -1],
    [[encargo({ pagos: [null, { monto: 'x', ts: 'y', method: {} }] })], PRODUCTOS_INIT, INGREDIENTES_INIT, 0],
  ];
  for (const [encargos, productos, ings, bcv] of casos) {
    const html = pantalla(encargos, { productos, ings, bcv, unlocked: true });
    assert.match(html, /Pedidos por encargo: cliente, fecha de entrega, abonos y saldo\. El corazón de tu repostería\./);
    assert.match(html, /＋ Nuevo encargo/);
    assert.ok(/data-testid="encargo"|No hay encargos activos/.test(html), JSON.stringify(encargos));
  }
});

test('a card shows its chips, customer line, amounts, the actions of its state and its deposits', () => {
  const e = encargo({ tel: '0414-5551234', horaEntrega: '15:00', porciones: 12,
    pagos: [{ ts: new Date(2025, 0, 5, 10).getTime(), monto: 10, method: 'pm', bcv: 90 }] });
  const texto = sinEtiquetas(pantalla([e], { unlocked: true }));
  for (const t of ['Activos (1)', 'Torta de fresas', 'Pendiente', '👤 Ana · 📱 0414-5551234 · 📅 Entrega: ',
    ' · 🍽️ 12 porciones', 'Precio $40,00 · Abonado $10,00 · Resta $30,00 (Bs 2.700,00)', '💵 Abonar', '👩‍🍳 Preparar',
    '🖨️', '🗑️', '💵 Bs 900,00 ($10,00) · Pago Móvil · 05 ene']) {
    assert.ok(texto.includes(t), `"${t}" in ${texto}`);
  }
  assert.ok(!texto.includes('📦 Entregar'));

  const pagado = sinEtiquetas(pantalla([encargo({ estado: 'preparando', pagos: [{ monto: 40 }] })]));
  assert.ok(pagado.includes('Abonado $40,00 · ✓ Pagado completo'), pagado);
  assert.ok(pagado.includes('👩‍🍳 Preparando') && pagado.includes('📦 Entregar'), pagado);
  for (const t of ['💵 Abonar', '👩‍🍳 Preparar', '🗑️']) assert.ok(!pagado.includes(t), t);
});

test('the empty texts of the active tab', () => {
  const texto = sinEtiquetas(pantalla([encargo({ estado: 'entregado' })]));
  assert.ok(texto.includes('Activos (0)'));
  assert.ok(texto.includes('No hay encargos activos. Registra el próximo con “＋ Nuevo encargo”.'));
});

test('the new-order dialog starts empty with the proposed date and lists the recipes', () => {
  const html = dibujar('EncargoModal', { productos: [...PRODUCTOS_INIT, { id: 9, name: 'Sin receta', recipe: [] }, null],
    ings: INGREDIENTES_INIT, onClose: nada, onRegistrar: nada });
  const texto = sinEtiquetas(html);
  for (const t of ['🎂 Nuevo encargo', 'Cliente', 'Teléfono (opcional)', '— Encargo personalizado (sin receta) —',
    '🎂 Torta de chocolate (1kg) · $25,00', '¿Qué pidió? (descripción)', 'Fecha de entrega', 'Hora de entrega',
    'Porciones (personas)', 'Precio acordado', 'Costo estimado', 'Abono inicial (opcional — lo que paga hoy)', 'Monto',
    'Cancelar', 'Registrar encargo']) {
    assert.ok(texto.includes(t), `"${t}"`);
  }
  assert.equal((html.match(/<option/g) ?? []).length, 7, 'the first entry and the six products with a recipe');
  assert.ok(!texto.includes('Sin receta'));
  assert.match(html, /data-testid="encargo-registrar" disabled=""/);
  assert.ok(!texto.includes('Pagó con') && !texto.includes('50% ('), 'no price and no deposit yet');
  for (const casos of [{ productos: 'x', ings: 'y' }, { productos: [null, { id: {}, recipe: [{ i: 'harina', q: 'x' }] }], ings: null }]) {
    assert.match(dibujar('EncargoModal', { ...casos, onClose: nada, onRegistrar: nada }), /Registrar encargo/);
  }
});

test('the estimated profit: a loss reads with one minus before the "$", in the danger colour', () => {
  const casos = [
    [{ precio: 10, costoEst: 12.92 }, 'Ganancia estimada: -$2,92', 'var(--danger)'],
    [{ precio: 40, costoEst: 16 }, 'Ganancia estimada: $24,00', 'var(--ok)'],
    [{ precio: 10.1, costoEst: 10.1 }, 'Ganancia estimada: $0,00', 'var(--ok)'],
  ];
  for (const [extra, texto, color] of casos) {
    const html = dibujar('EncargoModal', { productos: [], ings: [], onClose: nada, onGuardar: nada, editando: encargo(extra) });
    const m = /data-testid="encargo-ganancia" style="color:([^;"]+)[^>]*>([^<]*)</.exec(html);
    assert.deepEqual(m && [m[2], m[1]], [texto, color], JSON.stringify(extra));
  }
});

test('an empty delivery time reads "Sin hora", a set one shows only the time', () => {
  const dialogo = (horaEntrega) => dibujar('EncargoModal', { productos: [], ings: [], onClose: nada, onGuardar: nada, editando: encargo({ horaEntrega }) });
  for (const [hora, sinHora] of [['', true], [null, true], ['15:30', false]]) {
    const html = dialogo(hora);
    assert.equal(html.includes('Sin hora'), sinHora, String(hora));
    const campo = /<input[^>]*data-testid="encargo-hora"[^>]*>/.exec(html)?.[0] ?? '';
    assert.ok(campo.includes(`value="${hora ?? ''}"`), campo);
  }
});

test('the deposit dialog starts with the whole balance', () => {
  const e = encargo({ pagos: [{ monto: 15 }] });
  const html = dibujar('AbonoModal', { encargo: e, bcv: 90, onClose: nada, onRegistrar: nada });
  const texto = sinEtiquetas(html);
  for (const t of ['💵 Abonar · Ana', 'Torta de fresas · Resta $25,00 (Bs 2.250,00)', 'Monto del abono', 'Todo ($25,00)', 'Mitad',
    'Bs 2.250,00 a la tasa del día. Este cobro entra a la caja de hoy.', 'Pagó con', 'Registrar $25,00']) {
    assert.ok(texto.includes(t), `"${t}" in ${texto}`);
  }
  assert.match(html, /value="25"/);
  assert.match(sinEtiquetas(dibujar('AbonoModal', { encargo: { cliente: {}, pagos: 'x' }, bcv: 0, onClose: nada, onRegistrar: nada })),
    /Registrar \$0,00/);
});
