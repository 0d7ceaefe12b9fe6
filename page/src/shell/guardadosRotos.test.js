// Every stored "dulce_" key holding a value the page cannot use: a text that is not JSON, or
// JSON of the wrong shape. The whole shell is drawn on every screen that reads the key, in
// both layouts; each must draw its own content with no stray "NaN", "undefined" or
// "[object Object]". A list is tried whole and, when it fails, record by record, so a
// failure names the record that caused it.
process.env.TZ = 'America/Caracas';

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { cargarPantallas, textoDe } from '../../testing/pantallasEnNode.js';
import { STORE_DE_TEXTOS } from '../../testing/storesEnMemoria.js';
import { PRODUCTOS_INIT, INGREDIENTES_INIT } from '../catalogue/seed.js';
import { NAV } from './nav.js';

// Every screen open, none behind the PIN: the one shown is named by globalThis.__pantalla.
const NAV_ABIERTA = `import { NAV as TODAS } from '../shell/nav.js';
  export const NAV = TODAS.map((n) => ({ ...n, ownerOnly: false }));
  export const navItem = () => NAV.find((n) => n.id === globalThis.__pantalla);`;

let shell;
before(async () => {
  globalThis.window = { innerWidth: 1600, addEventListener() {}, removeEventListener() {}, setTimeout, clearTimeout };
  globalThis.document = { getElementById: () => null, documentElement: { setAttribute() {} } };
  shell = await cargarPantallas(dirname(fileURLToPath(import.meta.url)), { App: './App.jsx' }, [
    [/\/store\/index\.js$/, STORE_DE_TEXTOS],
    [/^\.\/nav\.js$/, NAV_ABIERTA],
    [/CopiasAuto\.jsx$/, 'export function CopiasAuto() { return null; } export default CopiasAuto;'],
  ]);
});
after(() => {
  shell.cerrar();
  delete globalThis.window;
  delete globalThis.document;
  delete globalThis.__pantalla;
});

const ANCHA = 1600;
const ANGOSTA = 700;
const SCREENS = NAV.map((n) => n.id);

/** The shell on `pantalla` with `guardado` (key → stored text); the text drawn, or the error. */
function dibujarShell(pantalla, guardado, ancho = ANCHA) {
  globalThis.__pantalla = pantalla;
  globalThis.window.innerWidth = ancho;
  try {
    return { html: shell.dibujar('App', {}, guardado) };
  } catch (error) {
    return { error };
  }
}

// What every screen draws, whatever it was handed.
const PROPIO = {
  home: 'Próximas entregas',
  vender: 'Vende los dulces listos de la vitrina',
  encargos: 'Encargos',
  productos: 'Recetas y productos',
  ingredientes: 'Ingredientes',
  gastos: 'Gastos',
  balance: 'Balance',
  reportes: 'Reportes',
  admin: 'Perfil de la tienda',
};
const RAROS = /NaN|undefined|\[object Object\]|Infinity/;

/** Why the shell on `pantalla` with `guardado` is not right, or null. */
function falla(pantalla, guardado, ancho = ANCHA) {
  const { html, error } = dibujarShell(pantalla, guardado, ancho);
  if (error) return `throws ${String(error?.stack ?? error).split('\n').slice(0, 3).join(' | ')}`;
  if (!html.includes(`data-screen="${pantalla}"`)) return 'the screen is missing';
  const texto = textoDe(html);
  if (!texto.includes(PROPIO[pantalla])) return `"${PROPIO[pantalla]}" is missing`;
  if (!texto.includes('ZUMI')) return 'the brand is missing';
  if (ancho === ANCHA && !texto.includes('Tasa BCV')) return 'the rate note is missing';
  const raro = RAROS.exec(texto);
  if (raro) return `shows "${raro[0]}" near "${texto.slice(Math.max(0, raro.index - 40), raro.index + 20)}"`;
  return null;
}

// ---- the values ----

const HOY = Date.now();
const diaTxt = (n) => {
  const d = new Date(HOY + n * 86400000);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
};
const ITEM = { productId: 3, name: 'Cupcake decorado', qty: 2, price: 2.5, cost: 0.8 };

// One good record per stored list, tied to the seeds and to each other.
const MUESTRAS = {
  dulce_productos: PRODUCTOS_INIT[2],
  dulce_ings: INGREDIENTES_INIT[0],
  dulce_ventas: {
    id: HOY - 1, ts: HOY - 1, items: [ITEM], total: 5, cost: 1.6, method: 'mixto',
    pagos: [{ m: 'efectivo', monto: 2 }, { m: 'pm', monto: 3 }], origen: 'Tienda', subtotal: 5, descuento: 0, iva: 0,
    empaque: 0, bcv: 40, devuelta: true, devueltaTs: HOY,
  },
  dulce_encargos: {
    id: HOY - 2, ts: HOY - 2, cliente: 'Ana', tel: '0412-1234567', desc: 'Torta', productoId: 1, fechaEntrega: diaTxt(1),
    horaEntrega: '15:00', porciones: 12, precio: 40, costoEst: 15, pagos: [{ ts: HOY, monto: 10, method: 'pm', bcv: 40 }],
    estado: 'pendiente', descontado: true, entregadoTs: HOY,
  },
  dulce_gastos: { id: HOY - 3, ts: HOY - 3, desc: 'Gas', monto: 12, method: 'fijo', fijoId: 7, mesKey: '2026-3' },
  dulce_devoluciones: { id: HOY - 4, ts: HOY - 4, ventaId: HOY - 1, total: 5, items: [ITEM] },
  dulce_gastosfijos: { id: 7, desc: 'Alquiler', monto: 200 },
  dulce_cierres: {
    id: HOY - 5, ts: HOY - 5, dia: new Date(HOY).toDateString(), fecha: 'lunes, 14 de diciembre', tVentas: 5, tSub: 5,
    tIva: 0, tServ: 0, tCogs: 1.6, tDevol: 0, gFunc: 12, neta: -8.6, nComandas: 1, porMetodo: [{ name: 'Efectivo $', monto: 5 }],
  },
};
// Records that are settings rather than lists, with their good form.
const AJUSTES = {
  dulce_taxcfg: { ivaPct: 16, ivaOn: true, servPct: 10, servOn: false },
  dulce_perfil: { nombre: 'Dulce Vida', rif: 'J-1', tel: '0412', dir: 'Caracas', ig: '@dv', logo: '' },
  dulce_empaque: { modo: 'cobrar', precio: 0.5 },
  dulce_finanzas: { margenManual: '40', semaforo: { amarillo: 50, verde: 65 } },
};

// What a field may hold after a damaged write or a hand-edited file.
const CAMPOS_MALOS = [null, true, 'abc', '', -5, 0, 1e308, -1e308, 1e-320, {}, [], [null], ['x'], [1, 2], { a: {} }];

// Whole stored texts that cannot be used, for every key: not JSON, and JSON of the wrong shape.
const TEXTOS_MALOS = [
  'no es json {', '', 'undefined', 'NaN', '[1,2', '{"a":',
  ...[null, true, false, 0, -1, 1e308, -1e308, 'texto', '', [], {}, [null], [1, 2, 3], ['x'], [[]], [true, false],
    { a: 1 }, { 0: { id: 1 } }, [{}], [{ id: null }], [{ a: [null] }]].map((v) => JSON.stringify(v)),
];

/** A record with one field made bad, for every field and bad value; nested lists too. */
function registrosMalos(bueno) {
  const porValor = CAMPOS_MALOS.map((malo) => Object.keys(bueno).map((campo) => ({ ...bueno, [campo]: malo })));
  const sinCampo = Object.keys(bueno).map((campo) => {
    const r = { ...bueno };
    delete r[campo];
    return r;
  });
  const anidados = [];
  for (const [campo, v] of Object.entries(bueno)) {
    if (!Array.isArray(v) || !v[0] || typeof v[0] !== 'object') continue;
    for (const malo of CAMPOS_MALOS) {
      anidados.push(...Object.keys(v[0]).map((c) => ({ ...bueno, [campo]: [{ ...v[0], [c]: malo }, null, 5, v[0]] })));
    }
  }
  return [...porValor, sinCampo, anidados].filter((l) => l.length > 0);
}

/** key → the stored texts to try: [label, text, records (for lists, to find the culprit)]. */
function casosDe(key) {
  const casos = TEXTOS_MALOS.map((t) => [`text ${t}`, t, null]);
  const bueno = MUESTRAS[key];
  if (bueno) {
    for (const lista of registrosMalos(bueno)) {
      casos.push([`records of ${JSON.stringify(lista[0]).slice(0, 60)}…`, JSON.stringify([bueno, null, ...lista, 3]), lista]);
    }
  }
  const ajuste = AJUSTES[key];
  if (ajuste) {
    for (const malo of CAMPOS_MALOS) {
      const cada = Object.keys(ajuste).map((campo) => ({ ...ajuste, [campo]: malo }));
      cada.forEach((r, i) => casos.push([`${Object.keys(ajuste)[i]}: ${JSON.stringify(malo)}`, JSON.stringify(r), null]));
    }
    for (const malo of CAMPOS_MALOS) {
      casos.push([`semaforo.* ${JSON.stringify(malo)}`, JSON.stringify({ ...ajuste, semaforo: { amarillo: malo, verde: malo } }), null]);
    }
  }
  return casos;
}

// Which screens read each key (the shell's rate note and brand are drawn on all of them).
const LEEN = {
  dulce_productos: ['home', 'vender', 'encargos', 'productos', 'balance', 'reportes', 'admin'],
  dulce_ings: ['home', 'vender', 'encargos', 'productos', 'ingredientes'],
  dulce_ventas: ['home', 'vender', 'encargos', 'balance', 'reportes', 'admin'],
  dulce_encargos: ['home', 'encargos', 'reportes'],
  dulce_gastos: ['home', 'gastos', 'balance', 'reportes', 'admin'],
  dulce_devoluciones: ['balance', 'admin'],
  dulce_gastosfijos: ['gastos', 'reportes'],
  dulce_cierres: ['admin'],
  dulce_taxcfg: ['vender', 'admin'],
  dulce_perfil: SCREENS,
  dulce_empaque: ['vender', 'admin'],
  dulce_finanzas: ['productos', 'reportes'],
  dulce_theme: SCREENS,
  dulce_pin: SCREENS,
};

test('every screen draws whole with the stored values it reads damaged', () => {
  const fallas = [];
  let n = 0;
  for (const [key, pantallas] of Object.entries(LEEN)) {
    for (const [etiqueta, texto, registros] of casosDe(key)) {
      for (const pantalla of pantallas) {
        const ancho = n++ % 2 ? ANCHA : ANGOSTA;
        const f = falla(pantalla, { [key]: texto }, ancho);
        if (!f) continue;
        // Name the one record that fails on its own, when there is one.
        const culpable = registros?.find((r) => falla(pantalla, { [key]: JSON.stringify([r]) }, ancho));
        fallas.push(`${key} = ${culpable ? JSON.stringify([culpable]) : etiqueta} on ${pantalla}: ${f}`);
      }
    }
  }
  assert.ok(n > 1000, `${n} drawings`);
  assert.deepEqual(fallas.slice(0, 400), [], `${fallas.length} failures`);
});

test('every damaged key at once, on every screen', () => {
  const todos = Object.fromEntries(Object.keys(LEEN).map((k) => [k, '{"0":[null,1e308]}']));
  for (const pantalla of SCREENS) assert.equal(falla(pantalla, todos), null, pantalla);
});

test('a stored rate that cannot be used counts as the default; the others are shown', () => {
  const casos = [
    ...TEXTOS_MALOS.map((t) => [t, '92,47']),
    ['-40', '92,47'], ['0', '92,47'], ['"40"', '92,47'], ['40', '40,00'], ['36.5', '36,50'],
  ];
  try {
    for (const [texto, muestra] of casos) {
      shell.recargar({ dulce_bcv: texto });
      for (const pantalla of SCREENS) {
        assert.equal(falla(pantalla, { dulce_bcv: texto }), null, `${texto} on ${pantalla}`);
        assert.ok(textoDe(dibujarShell(pantalla, { dulce_bcv: texto }).html).includes(`Bs ${muestra} / $`), `${texto} shows ${muestra}`);
      }
    }
  } finally {
    shell.recargar({});
  }
});

test('a stock below 0 counts as none wherever it is shown', () => {
  const guardado = {
    dulce_productos: JSON.stringify([{ ...PRODUCTOS_INIT[2], stock: -5 }]),
    dulce_ings: JSON.stringify(INGREDIENTES_INIT.map((i) => ({ ...i, stock: -500 }))),
  };
  const casos = [
    ['productos', /Cupcakes · 0 en vitrina · sin ingredientes para producir/],
    ['ingredientes', /Valor de la despensa: \$0,00.*Harina de trigo\$1,20 por kg0 g¡Queda poco!/],
    ['vender', /Cupcake decorado\$2,50Bs 231,18Agotado/],
  ];
  for (const [pantalla, muestra] of casos) {
    assert.equal(falla(pantalla, guardado), null, pantalla);
    const texto = textoDe(dibujarShell(pantalla, guardado).html);
    assert.match(texto, muestra, pantalla);
    assert.doesNotMatch(texto, /-\d/, pantalla);
  }
});
