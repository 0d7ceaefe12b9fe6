// The register and its printed receipt drawn to HTML in Node, with stored values of the
// wrong shape: none may throw or come out blank. Texts from records stay text.
process.env.TZ = 'America/New_York';

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { cargarPantallas } from '../../testing/pantallasEnNode.js';
import { PRODUCTOS_INIT } from '../catalogue/seed.js';

let pantallas;
before(async () => {
  pantallas = await cargarPantallas(dirname(fileURLToPath(import.meta.url)), {
    Vender: './Vender.jsx',
    Confirmacion: './Confirmacion.jsx',
    Carrito: './Carrito.jsx',
    Cobro: './Cobro.jsx',
    CobroPie: './Cobro.jsx',
    ReciboVenta: '../print/ReciboVenta.jsx',
  });
});
after(() => pantallas.cerrar());
const dibujar = (comp, props, guardado) => pantallas.dibujar(comp, props, guardado);
const nada = () => {};
const sinEtiquetas = (html) => html.replace(/<[^>]*>/g, '');
// The charge section as the cart shows it: its choices, then its foot with the total and "Cobrar".
const dibujarCobro = (props) => dibujar('Cobro', props) + dibujar('CobroPie', props);

// A sales history that must never be read: any access throws.
const HISTORIAL_INTOCABLE = new Proxy([], {
  get(_, k) {
    throw new Error(`the register read the sales history (${String(k)})`);
  },
});

test('the register draws every stored value of the wrong shape without reading the history', () => {
  const casos = [
    [PRODUCTOS_INIT, null, null, 92.47],
    [null, 'x', [], 'abc'],
    ['abc', [null], { ivaOn: 'si' }, undefined],
    [[null, { id: 'p', name: {}, price: 'x', stock: 'abc', cat: 7, img: 3 }], {}, { modo: 5, precio: {} }, -1],
    [[], [], 42, 0],
  ];
  for (const [productos, ings, taxCfg, bcv] of casos) {
    const html = dibujar('Vender', { productos, setProductos: nada, ventas: HISTORIAL_INTOCABLE, setVentas: nada, ings, taxCfg,
      empaqueCfg: taxCfg, bcv, imprimirRecibo: nada });
    assert.match(html, /Vende los dulces listos de la vitrina/);
    assert.match(html, /Toca productos para agregarlos\./);
    assert.ok(/data-testid="vender-tile"|No hay productos en vitrina\. Créalos en 🧁 Recetas y productos\./.test(html),
      JSON.stringify(productos));
  }
});

test('the seed shop window: chips, availability, prices in bolívars', () => {
  const html = dibujar('Vender', { productos: PRODUCTOS_INIT, setProductos: nada, ventas: HISTORIAL_INTOCABLE, setVentas: nada,
    ings: null, taxCfg: null, empaqueCfg: null, bcv: 40, imprimirRecibo: nada });
  const chips = [...html.matchAll(/data-testid="vender-chip" data-cat="([^"]+)"/g)].map((x) => x[1]);
  assert.deepEqual(chips, ['Todas', 'Tortas', 'Cupcakes', 'Galletas', 'Postres', 'Dulces']);
  const tiles = [...html.matchAll(/<button[^>]*data-testid="vender-tile"[^>]*>.*?<\/button>/g)].map((x) => x[0]);
  assert.equal(tiles.length, 6);
  assert.match(tiles[0], /disabled=""/, 'the cake has no stock');
  assert.match(tiles[0], /opacity:0\.5/);
  assert.match(sinEtiquetas(tiles[0]), /Torta de chocolate \(1kg\)\$25,00Bs 1\.000,00Agotado/);
  assert.match(sinEtiquetas(tiles[2]), /Cupcake decorado\$2,50Bs 100,008 disp\./);
  assert.doesNotMatch(tiles[2], /disabled/);
});

const CART = [{ productId: 5, name: '<b>Galletas</b>', emoji: '🍪', price: 4, cost: 1, qty: 2, max: 2 }];
const COBRO = { origen: 'Tienda', descModo: '%', descValor: '150', conEmpaque: true, dividido: true, monto1: '', metodo1: 'efectivo', metodo2: 'pm' };

test('the cart panel: units, a line at its max, the figures and the split box', () => {
  const t = { subtotal: 8, dv: 150, descuento: 8, iva: 0, ivaPct: 16, bolsa: 0.5, total: 0.5, m1: 0, m2: 0.5, unidades: 2 };
  const cobro = dibujarCobro({ t, cobro: COBRO, cambiar: nada, empaque: { modo: 'cobrar', precio: 0.5 }, bcv: 40, onCobrar: nada });
  const html = dibujar('Carrito', { cart: CART, unidades: 2, onMas: nada, onMenos: nada, onQuitar: nada });
  assert.match(sinEtiquetas(html), /🧾 Carrito · 2/);
  assert.match(html, /data-testid="linea-mas"[^>]*disabled=""/, '"+" is off at max');
  assert.match(html, /&lt;b&gt;Galletas&lt;\/b&gt;/, 'a name is text, not markup');
  const texto = sinEtiquetas(cobro);
  for (const t of ['🏪 Tienda', '🛵 Delivery', 'Cobrar caja/empaque ($0,50)', 'Subtotal$8,00', 'Descuento aplicado (150,00%)-$8,00',
    'Caja/Empaque$0,50', '$0,50', 'Bs 20,00', '🧩 Pago dividido', 'Con Efectivo $ paga:', 'El resto (Bs 20,00 ($0,50)) con:',
    'Escribe cuánto paga con la primera forma.', 'Cobrar $0,50']) {
    assert.ok(texto.includes(t), `"${t}" in ${texto}`);
  }
  assert.doesNotMatch(texto, /IVA \(/, 'no IVA row at 0');
  const costo = sinEtiquetas(dibujar('Cobro', { t, cobro: COBRO, cambiar: nada, empaque: { modo: 'costo', precio: 0.5 }, bcv: 40, onCobrar: nada }));
  assert.ok(costo.includes('Usar caja/empaque (lo asume la tienda)'));
  assert.ok(!costo.includes('Cobrar caja/empaque'));
  const sinPrecio = sinEtiquetas(dibujar('Cobro', { t, cobro: COBRO, cambiar: nada, empaque: { modo: 'cobrar', precio: 0 }, bcv: 40, onCobrar: nada }));
  assert.ok(!sinPrecio.includes('caja/empaque'), 'no box without a price');
});

test('the confirmation of a split sale', () => {
  const venta = { items: [{ qty: 2, name: 'Brownie', price: 2 }, { qty: 1, name: 'Galletas', price: 4 }], total: 8,
    method: 'mixto', pagos: [{ m: 'efectivo', monto: 3 }, { m: 'pm', monto: 5 }] };
  const texto = sinEtiquetas(dibujar('Confirmacion', { venta, bcv: 40, onImprimir: nada, onNueva: nada }));
  for (const t of ['✅', '¡Venta registrada!', '3 unidades · $8,00 · Efectivo $ $3,00 + Pago Móvil $5,00', '2× Brownie$4,00',
    'Total$8,00 · Bs 320,00', '🖨️ Imprimir recibo', 'Nueva venta']) {
    assert.ok(texto.includes(t), `"${t}" in ${texto}`);
  }
  // Its number once stored; the bolívar part at the sale's own rate.
  const numerada = sinEtiquetas(dibujar('Confirmacion', { venta: { ...venta, bcv: 50, nro: 124, serie: 'venta' }, bcv: 40, onImprimir: nada,
    onNueva: nada }));
  for (const t of ['Venta #000124', 'Efectivo $ $3,00 + Pago Móvil Bs 250,00 ($5,00)']) assert.ok(numerada.includes(t), `"${t}" in ${numerada}`);
});

test('a cash payment: the quantity field, "Recibido" with the change or what is missing, and the receipt that keeps them', () => {
  const carrito = dibujar('Carrito', { cart: CART, unidades: 2, onMas: nada, onMenos: nada, onQuitar: nada, onFijar: nada });
  assert.match(carrito, /<input[^>]*data-testid="linea-qty"[^>]*value="2"/);
  const t = { subtotal: 8, dv: 0, descuento: 0, iva: 0, ivaPct: 16, bolsa: 0, total: 8, m1: 0, m2: 8, unidades: 2 };
  const efectivo = { ...COBRO, descValor: '', conEmpaque: false, dividido: false, recibido: '10' };
  const casos = [
    [efectivo, { moneda: 'usd', recibido: 10, vueltoEn: 'usd', vuelto: 2, vueltoUsd: 2, vueltoBs: 80 },
      ['Recibido$', 'Vuelto: $2,00 · Bs 80,00', 'Cobrar $8,00']],
    [efectivo, { moneda: 'usd', recibido: 5, faltaUsd: 3, faltaBs: 120 }, ['Recibido', 'Falta: $3,00 · Bs 120,00']],
    [{ ...efectivo, metodo1: 'efectivoBs' }, { moneda: 'bs', recibido: 400, vueltoEn: 'bs', vuelto: 80, vueltoUsd: 2, vueltoBs: 80 },
      ['RecibidoBs', 'Vuelto: Bs 80,00 ($2,00)']],
    [{ ...efectivo, metodo1: 'zelle' }, null, ['Cobrar $8,00']],
  ];
  for (const [cobro, cuenta, textos] of casos) {
    const texto = sinEtiquetas(dibujarCobro({ t, cobro, cambiar: nada, empaque: { modo: 'cobrar', precio: 0 }, bcv: 40, efectivo: cuenta,
      puedeCobrar: true, onCobrar: nada }));
    for (const x of textos) assert.ok(texto.includes(x), `"${x}" in ${texto}`);
    assert.equal(texto.includes('Recibido'), cobro.metodo1 !== 'zelle', 'only with cash');
  }

  const recibo = sinEtiquetas(dibujar('ReciboVenta', { origen: 'Tienda', nro: '00042', items: [], subtotal: 8, total: 8, method: 'efectivo',
    bcv: 40, recibido: 10, vuelto: 2, devuelta: true }));
  for (const x of ['Tienda · Venta #00042DEVUELTA', 'Forma de pago: Efectivo $', 'Recibido$10,00', 'Vuelto$2,00']) {
    assert.ok(recibo.includes(x), `"${x}" in ${recibo}`);
  }
  const comoHoy = sinEtiquetas(dibujar('ReciboVenta', { origen: 'Tienda', nro: '00042', items: [], subtotal: 8, total: 8, method: 'efectivo' }));
  assert.doesNotMatch(comoHoy, /Recibido|Vuelto|DEVUELTA/);
});
