// The boundary around each screen and around the whole shell. Drawing to HTML in Node does
// not run boundaries, so the tests play React's part: draw the children, and on a throw hand
// the error to getDerivedStateFromError and componentDidCatch, then draw what the boundary
// shows instead. The screen that throws is the real balance screen handed a sales list that
// throws when read.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { cargarPantallas, textoDe } from '../../testing/pantallasEnNode.js';
import { detallesDelFallo } from './detallesFallo.js';
import { copiarTexto } from './copiar.js';

let p;
let React;
before(async () => {
  p = await cargarPantallas(dirname(fileURLToPath(import.meta.url)), {
    LimiteDeFallo: './LimiteDeFallo.jsx',
    avisoDePantalla: './avisos.jsx',
    avisoDeApp: './avisos.jsx',
    Balance: '../finance/Balance.jsx',
  });
  React = { createElement: p.exportado('createElement'), renderToStaticMarkup: p.exportado('renderToStaticMarkup') };
});
after(() => p.cerrar());

const nada = () => {};
const VENTAS_ROTAS = new Proxy([], {
  get() {
    throw new TypeError('ventas ilegibles');
  },
});
const balance = (ventas) =>
  React.createElement(p.exportado('Balance'), {
    ventas, setVentas: nada, gastos: [], productos: [], setProductos: nada, devoluciones: [], setDevoluciones: nada,
    imprimirBalance: nada,
  });
const FECHA = new Date('2026-12-14T15:30:00Z');

/** One boundary as React drives it: what it draws, and the boundary to act on afterwards. */
function montar(props, hijos) {
  const Limite = p.exportado('LimiteDeFallo');
  const limite = new Limite({ ahora: () => FECHA, ...props, children: hijos });
  limite.setState = (cambio) => Object.assign(limite.state, typeof cambio === 'function' ? cambio(limite.state) : cambio);
  const dibujar = () => {
    try {
      return React.renderToStaticMarkup(limite.render());
    } catch (error) {
      Object.assign(limite.state, Limite.getDerivedStateFromError(error));
      limite.componentDidCatch(error, { componentStack: '\n    at Balance\n    at LimiteDeFallo\n    at App' });
      return React.renderToStaticMarkup(limite.render());
    }
  };
  return { limite, dibujar };
}

/** The first element of a drawn tree (not yet rendered) whose props match. */
function buscar(nodo, cumple) {
  if (!nodo || typeof nodo !== 'object') return null;
  if (Array.isArray(nodo)) {
    for (const n of nodo) {
      const hallado = buscar(n, cumple);
      if (hallado) return hallado;
    }
    return null;
  }
  if (nodo.props && cumple(nodo.props)) return nodo;
  // A function component without hooks is expanded to reach what it draws.
  if (typeof nodo.type === 'function' && !nodo.type.prototype?.render && nodo.type.name === 'AvisoFallo') {
    return buscar(nodo.type(nodo.props), cumple);
  }
  return buscar(nodo.props?.children, cumple);
}

test('a screen that throws while drawing gives way to the message, and "Inicio" draws it afresh', () => {
  const idas = [];
  const { limite, dibujar } = montar({ donde: 'Balance', aviso: p.exportado('avisoDePantalla')((id) => idas.push(id)) }, balance(VENTAS_ROTAS));
  const html = dibujar();
  const texto = textoDe(html);
  assert.match(html, /role="alert"/);
  assert.match(html, /data-testid="fallo"/);
  for (const t of ['Esta pantalla no se pudo mostrar', 'Tus datos siguen guardados', '🏠 Volver a Inicio', '📋 Copiar detalles',
    'Ver detalles del error']) {
    assert.ok(texto.includes(t), t);
  }
  assert.match(texto, /ZUMI Vozivorero · fallo al mostrar «Balance»\nFecha: 2026-12-14T15:30:00\.000Z\nTypeError: ventas ilegibles/);
  assert.match(texto, /Componentes:\nat Balance\nat LimiteDeFallo/);

  // The way back: the button goes to "Inicio" and clears the fault, so what is drawn next is
  // the children again (here the balance, now with a readable list).
  const boton = buscar(limite.render(), (pr) => pr['data-testid'] === 'fallo-accion');
  assert.ok(boton, 'the action button');
  boton.props.onClick();
  assert.deepEqual(idas, ['home']);
  assert.equal(limite.state.fallo, false);
  limite.props = { ...limite.props, children: balance([]) };
  const otraVez = textoDe(dibujar());
  assert.doesNotMatch(otraVez, /no se pudo mostrar/);
  assert.match(otraVez, /Balance/);
});

test('a screen that draws is left as it is', () => {
  const { dibujar } = montar({ donde: 'Balance', aviso: p.exportado('avisoDePantalla')(nada) }, balance([]));
  const html = dibujar();
  assert.match(html, /data-screen="balance"/);
  assert.doesNotMatch(html, /data-testid="fallo"/);
});

test('a fault in the shell itself offers a reload', () => {
  let recargas = 0;
  const Rota = () => {
    throw 'sin Error'; // eslint-disable-line no-throw-literal
  };
  const { limite, dibujar } = montar({ aviso: p.exportado('avisoDeApp')(() => recargas++) }, React.createElement(Rota));
  const texto = textoDe(dibujar());
  assert.ok(texto.includes('La app tuvo un problema al mostrarse'));
  assert.ok(texto.includes('🔄 Recargar la app'));
  assert.match(texto, /fallo al mostrar la aplicación\nFecha: [^\n]+\nValor lanzado: sin Error/);
  buscar(limite.render(), (pr) => pr['data-testid'] === 'fallo-accion').props.onClick();
  assert.equal(recargas, 1);
});

test('the details text: where, when and what, whatever was thrown', () => {
  const conPila = new RangeError('fuera de rango');
  conPila.stack = `RangeError: fuera de rango\n${Array.from({ length: 20 }, (_, i) => `    at f${i} (page.js:1:${i})`).join('\n')}`;
  const sinTexto = { toString() { throw new Error('no'); } };
  const casos = [
    [{ donde: 'Reportes', error: conPila }, ['«Reportes»', 'RangeError: fuera de rango', 'at f0 (page.js:1:0)', 'at f7 (page.js:1:7)'], ['at f8 ']],
    [{ donde: '', error: null }, ['fallo al mostrar la aplicación', 'Valor lanzado: null'], ['Componentes:']],
    [{ donde: 'Gastos', error: sinTexto, componentes: '\n  at Gastos\n\n  at App' }, ['Valor lanzado: (sin texto)', 'Componentes:\nat Gastos\nat App'], []],
    [{ donde: 'Vender', error: new Error('x'), fecha: new Date(NaN) }, ['Fecha: (fecha desconocida)', 'Error: x'], []],
  ];
  for (const [args, tiene, noTiene] of casos) {
    const t = detallesDelFallo({ fecha: FECHA, ...args });
    assert.ok(t.startsWith('ZUMI Vozivorero · fallo al mostrar'), t);
    for (const x of tiene) assert.ok(t.includes(x), `${x} in\n${t}`);
    for (const x of noTiene) assert.ok(!t.includes(x), `${x} not in\n${t}`);
  }
  const largo = detallesDelFallo({ donde: 'Balance', error: new Error('x'.repeat(10000)), fecha: FECHA });
  assert.equal(largo.length, 4001);
  assert.ok(largo.endsWith('…'));
});

test('copying the details: the clipboard, or a plain no', async () => {
  const copiado = [];
  const casos = [
    [{ clipboard: { writeText: async (t) => copiado.push(t) } }, true],
    [{ clipboard: { writeText: async () => { throw new Error('denegado'); } } }, false],
    [{ clipboard: { writeText() { throw new Error('sin permiso'); } } }, false],
    [{}, false],
    [null, false],
  ];
  for (const [nav, ok] of casos) assert.equal(await copiarTexto('detalles', nav), ok);
  assert.deepEqual(copiado, ['detalles']);
});
