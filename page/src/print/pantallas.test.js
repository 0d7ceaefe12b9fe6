// The printed documents drawn to HTML in Node, from damaged and real records: none may throw
// or come out blank, texts from records stay text, and nothing but black reaches the paper.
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
    ReciboVenta: './ReciboVenta.jsx',
    ReciboCierre: './ReciboCierre.jsx',
    ReciboBalance: './ReciboBalance.jsx',
    ReciboEncargo: './ReciboEncargo.jsx',
    MenuImprimible: '../catalogue/MenuImprimible.jsx',
  });
});
after(() => pantallas.cerrar());
const dibujar = (comp, props) => pantallas.dibujar(comp, props);
const sinEtiquetas = (html) => html.replace(/<[^>]*>/g, '');

const PERFIL = { nombre: 'Dulce <i>Ana</i>', rif: 'J-1', dir: '', tel: '0414', ig: 'ana', logo: '' };

test('on a 58 mm roll the documents take its 48 mm', () => {
  for (const comp of ['ReciboVenta', 'ReciboCierre', 'ReciboBalance', 'ReciboEncargo']) {
    assert.match(dibujar(comp, { perfil: { papel: '58' } }), /width:82.76%/, comp);
  }
});

test('the four documents in their frame, from damaged and real records', () => {
  const casos = [
    ['ReciboVenta', { negocio: PERFIL.nombre, perfil: PERFIL, origen: 'Tienda', nro: '00042', items: [{ qty: 1, name: 'Torta', price: 5678.9 }],
      subtotal: 5678.9, total: 5678.9, method: 'mixto', pagos: [{ m: 'efectivo', monto: 5000 }, { m: 'zelle', monto: 678.9 }], bcv: 2 },
    ['Recibo de compra', 'Tienda · Venta #00042', '1x Torta$5.678,90', 'TOTAL$5.678,90', 'En bolívaresBs 11.357,80',
      'Forma de pago (dividido):', '· Efectivo $:$5.000,00', '· Zelle:$678,90', '¡Gracias por su compra!', 'RIF: J-1', '0414 · IG: ana']],
    ['ReciboVenta', {}, ['ZUMI', 'Recibo de compra', 'Subtotal$0,00', 'Forma de pago: —']],
    ['ReciboCierre', { fecha: 'hoy', nComandas: 2, tVentas: 10, tIva: 0, porMetodo: [{ name: 'Zelle', monto: 10 }] },
      ['Cierre del día (Z)', 'Ventas del día: 2', 'IVA cobrado$0,00', 'Ganancia neta$0,00', 'Por método de pago', 'Zelle$10,00', 'Hecho con ZUMI']],
    ['ReciboCierre', { porMetodo: 'x', tDevol: 'y' }, ['Cierre del día (Z)', '- Gastos de funcionamiento$0,00']],
    ['ReciboBalance', { periodo: 'Este mes', count: 4, total: 20, ganancia: -3, porMetodo: [] }, ['Balance', 'Este mes', 'Ventas: 4', 'Ganancia-$3,00']],
    ['ReciboEncargo', { cliente: 'Luisa', desc: 'Torta', fechaEntrega: '2026-01-05', precio: 50, resta: 0, nro: '00123' },
      ['Nota de encargo', 'Nota #00123', 'Cliente: Luisa', 'Entrega: lun 05/01/2026', 'Pedido: Torta', 'Abonado$0,00', 'Resta$0,00',
        '✓ PAGADO COMPLETO', '¡Gracias por su encargo!']],
    ['ReciboEncargo', { pagos: 'x', resta: 'y', porciones: {} }, ['Nota de encargo', '✓ PAGADO COMPLETO']],
  ];
  for (const [comp, props, textos] of casos) {
    const html = dibujar(comp, props);
    const texto = sinEtiquetas(html);
    for (const t of textos) assert.ok(texto.includes(t), `${comp}: "${t}" in ${texto}`);
    assert.doesNotMatch(texto, /NaN|undefined|\[object/, comp);
    assert.match(html, /width:90%/, 'the printable 72 mm of the 80 mm roll');
  }
  const html = dibujar('ReciboVenta', { negocio: PERFIL.nombre, perfil: PERFIL });
  assert.match(html, /Dulce &lt;i&gt;Ana&lt;\/i&gt;/, 'the business name is text');
  assert.doesNotMatch(sinEtiquetas(dibujar('ReciboVenta', { method: 'mixto', pagos: [{ m: 'pm', monto: 1 }] })), /mixto/);
});

const COMPLETOS = [
  ['ReciboVenta', { origen: 'Tienda', nro: '00042', items: [{ qty: 2, name: 'Brownie', price: 2 }], subtotal: 4, total: 4, method: 'mixto',
    pagos: [{ m: 'efectivo', monto: 1 }, { m: 'pm', monto: 3 }], bcv: 40, devuelta: true, recibido: 1, vuelto: 0 }],
  ['ReciboCierre', { fecha: 'martes, 15 de diciembre', dia: 'Tue Dec 15 2026', nComandas: 2, tVentas: 10, tDevol: 2,
    porMetodo: [{ name: 'Zelle', monto: 10 }] }],
  ['ReciboBalance', { periodo: 'diciembre de 2026', count: 1, total: 4, gastos: 1, devol: 1, ganancia: -1,
    porMetodo: [{ name: 'Zelle', monto: 4 }] }],
  ['ReciboEncargo', { cliente: 'Luisa', tel: '0414', desc: 'Torta', fechaEntrega: '2026-09-30', horaEntrega: '12:30', porciones: 10,
    precio: 50, resta: 20, nro: '00123', bcv: 40, pagos: [{ ts: new Date(2026, 8, 1).getTime(), monto: 30, method: 'pdv' }] }],
  ['ReciboEncargo', { cliente: 'Luisa', desc: 'Torta', fechaEntrega: '2026-01-05', precio: 50, resta: 0 }],
];

test('the documents print in pure black, without colour pictures, with the time of printing under the title', () => {
  const ahora = new Date();
  for (const [comp, props] of COMPLETOS) {
    const html = dibujar(comp, props);
    const colores = [...html.matchAll(/(?:color|border[a-z-]*|background):[^;"]*/gi)].map((m) => m[0]);
    for (const c of colores) assert.match(c, /#000|#fff|none|^border[a-z-]*:0/, `${comp}: ${c}`);
    const texto = sinEtiquetas(html);
    assert.doesNotMatch(texto, /\p{Emoji_Presentation}|\uFE0F/u, `${comp}: ${texto}`);
    // A fresh sale receipt has its own date and time in its heading, and only those.
    if (comp === 'ReciboVenta') {
      assert.doesNotMatch(texto, /Impreso/, comp);
      continue;
    }
    assert.match(texto, new RegExp(`Impreso: \\d{2}/\\d{2}/${ahora.getFullYear()} · \\d{1,2}:\\d{2} [ap]m`), comp);
    // The time of printing comes right after the title.
    assert.match(texto, /(Cierre del día \(Z\)|Balance|Nota de encargo)Impreso: /, comp);
  }
  const cierre = sinEtiquetas(dibujar(...COMPLETOS[1]));
  assert.ok(cierre.includes('martes, 15 de diciembre de 2026'), cierre);
  const nota = sinEtiquetas(dibujar(...COMPLETOS[3]));
  for (const t of ['Entrega: mié 30/09/2026 · 12:30 pm', 'Abono 01/09/2026 · Punto de venta-$30,00', '¡Gracias por su encargo!Hecho']) {
    assert.ok(nota.includes(t.replace('Hecho', '')), `"${t}" in ${nota}`);
  }
});

test('the order note keeps its delivery date whole: the date and the time wrap only between them', () => {
  const html = dibujar(...COMPLETOS[3]);
  const entero = (t) => new RegExp(`<span style="display:inline-block;max-width:100%;overflow-wrap:anywhere">${t}</span>`);
  for (const t of ['mié 30/09/2026', '· 12:30 pm', 'Abono 01/09/2026', '· Punto de venta']) assert.match(html, entero(t), t);
});

test('the printed menu is pure black too: text and rules', () => {
  const html = dibujar('MenuImprimible', { perfil: { nombre: 'Dulce Zumi', rif: 'J-1' }, productos: PRODUCTOS_INIT, moneda: 'ambos',
    bcv: 92.47, titulo: '' });
  const colores = [...html.matchAll(/#[0-9a-f]{3,6}\b/gi)].map((m) => m[0].toLowerCase());
  assert.ok(colores.length > 0);
  for (const c of colores) assert.ok(['#000', '#fff'].includes(c), c);
});
