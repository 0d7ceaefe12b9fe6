// Damaged files through the owner's import, and the records of damaged files through every
// screen: a file the import refuses shows its message and writes nothing; a file it takes
// (or an automatic backup the host restores) may hold records of any shape, and after the
// reload no screen may throw or come out blank. The whole shell is drawn in Node, each screen
// in turn, from the records as the store hands them back after the reload.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { cargarPantallas, MODAL_EN_LINEA, textoDe } from '../../testing/pantallasEnNode.js';
import { STORE_ANOTADO as STORE } from '../../testing/storesEnMemoria.js';
import { archivosMalos, azar, datosDeUnDia, puntosDeCorte, exportValido } from '../../testing/archivosMalos.js';
import { ALERTA_INVALIDO, ALERTA_RESTAURADO } from './respaldo.js';
import { tasaGuardada } from '../rate/tasa.js';

// Every screen drawn in the shell, unlocked: the navigation answers the screen under test.
const NAV = `export const NAV = ${JSON.stringify(['home', 'vender', 'encargos', 'productos', 'ingredientes', 'gastos', 'balance',
  'reportes', 'admin'].map((id) => ({ id, label: id, icon: '·', ownerOnly: false })))};
  export const navItem = () => NAV.find((n) => n.id === globalThis.__pantalla);`;
const PANTALLAS = ['home', 'vender', 'encargos', 'productos', 'ingredientes', 'gastos', 'balance', 'reportes', 'admin'];

let shell;
const dialogos = [];
before(async () => {
  globalThis.window = {
    innerWidth: 1600,
    addEventListener() {},
    removeEventListener() {},
    setTimeout,
    clearTimeout,
    alert: (t) => dialogos.push(['alert', t]),
    confirm: (t) => (dialogos.push(['confirm', t]), true),
    location: { reload: () => dialogos.push(['reload']) },
  };
  globalThis.document = { getElementById: () => null, documentElement: { setAttribute() {} } };
  shell = await cargarPantallas(dirname(fileURLToPath(import.meta.url)), { App: '../shell/App.jsx', restaurar: './Respaldo.jsx' }, [
    [/\/store\/index\.js$/, STORE],
    [/\/nav\.js$/, NAV],
    [/CopiasAuto\.jsx$/, 'export default function CopiasAuto() { return null; } export { CopiasAuto };'],
    [/\/Modal\.jsx$/, MODAL_EN_LINEA],
    // The program's own questions answer through the window stand-in, which records them.
    [/\/dialogo\.jsx$/, `export const confirmar = async ({ texto }) => window.confirm(texto);
      export const avisar = async (texto) => { window.alert(texto); };`],
  ]);
});
after(() => {
  shell?.cerrar();
  delete globalThis.window;
  delete globalThis.document;
  delete globalThis.__pantalla;
  delete globalThis.__escrito;
});

/** What goes wrong drawing every screen from `guardado`; empty when all show. */
function pantallasRotas(guardado) {
  const rotas = [];
  for (const id of PANTALLAS) {
    globalThis.__pantalla = id;
    try {
      const html = shell.dibujar('App', {}, guardado);
      const inicio = html.indexOf(`data-screen="${id}"`);
      if (inicio < 0) rotas.push(`${id}: not drawn`);
      else if (textoDe(html.slice(inicio)).trim().length < 20) rotas.push(`${id}: blank`);
    } catch (e) {
      rotas.push(`${id}: ${e.message}`);
    }
  }
  return rotas;
}

/** The import of one file as the owner makes it: what was asked and told, and what was written. */
async function importar(bytes) {
  dialogos.length = 0;
  globalThis.__escrito = [];
  await shell.modulo.restaurar({ text: () => new Blob([bytes]).text() });
  return { dialogos: [...dialogos], escrito: globalThis.__escrito };
}

// The values as the store hands them out after the reload: each written as its JSON text and
// read back, or kept as the stored text when that is not JSON.
function tras(guardado, escrito) {
  const out = { ...guardado };
  for (const [op, k, v] of escrito) {
    if (op === 'set') out[k] = JSON.parse(JSON.stringify(v) ?? 'null');
    else if (op === 'raw') delete out[k]; // the PIN: read apart, never through usePersist
  }
  return out;
}

const BASE = datosDeUnDia();

test('every screen shows the records of a day and the defaults', () => {
  assert.deepEqual(pantallasRotas(BASE), []);
  assert.deepEqual(pantallasRotas({}), []);
});

test('an export cut short at any structural point is refused with its message and writes nothing', async () => {
  const base = exportValido();
  const fallos = [];
  for (const i of puntosDeCorte(base)) {
    const { dialogos: d, escrito } = await importar(Buffer.from(base.slice(0, i)));
    if (d.length !== 1 || d[0][1] !== ALERTA_INVALIDO || escrito.length) fallos.push(`cut at ${i}: ${JSON.stringify(d)}`);
  }
  assert.deepEqual(fallos, []);
});

test('damaged exports: refused untouched, or taken whole, and every screen still shows afterwards', async () => {
  const fallos = [];
  let tomados = 0;
  const archivos = archivosMalos('export', azar(20260514), 250);
  for (const a of archivos) {
    const { dialogos: d, escrito } = await importar(a.bytes);
    const rechazado = d.length === 1 && d[0][0] === 'alert' && d[0][1] === ALERTA_INVALIDO && escrito.length === 0;
    const tomado = d.length === 3 && d[0][0] === 'confirm' && d[1][1] === ALERTA_RESTAURADO && d[2][0] === 'reload';
    if (!rechazado && !tomado) {
      fallos.push(`${a.nombre}: ${JSON.stringify(d).slice(0, 200)} with ${escrito.length} writes`);
      continue;
    }
    if (a.valido !== null && a.valido !== tomado) fallos.push(`${a.nombre}: ${tomado ? 'taken' : 'refused'}`);
    if (!tomado) continue;
    tomados++;
    if (escrito.some(([, k]) => !k.startsWith('dulce_'))) fallos.push(`${a.nombre}: wrote a foreign key`);
    let despues;
    try {
      despues = tras(BASE, escrito);
    } catch (e) {
      fallos.push(`${a.nombre}: a value taken cannot be stored (${e.message})`);
      continue;
    }
    if ('dulce_bcv' in despues && !(tasaGuardada(despues.dulce_bcv) > 0)) fallos.push(`${a.nombre}: rate ${despues.dulce_bcv}`);
    for (const rota of pantallasRotas(despues)) fallos.push(`${a.nombre}: ${rota}`);
  }
  assert.ok(tomados > 60, `only ${tomados} files were taken`);
  assert.deepEqual(fallos, []);
});

test('the records of damaged automatic backups, once restored, never take a screen down', () => {
  const fallos = [];
  for (const a of archivosMalos('copia', azar(7), 150)) {
    let obj;
    try {
      obj = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(a.bytes));
    } catch {
      continue; // the host refuses it: nothing is restored
    }
    if (obj === null || typeof obj !== 'object' || Array.isArray(obj)) continue;
    const data = obj.data !== null && typeof obj.data === 'object' && !Array.isArray(obj.data) ? obj.data : {};
    // The host stores each text as it is; the store reads a text that is not JSON as absent.
    const despues = { ...BASE };
    for (const [k, texto] of Object.entries(data)) {
      if (!k.startsWith('dulce_') || typeof texto !== 'string') continue;
      try {
        despues[k] = JSON.parse(texto);
      } catch {
        delete despues[k];
      }
    }
    for (const rota of pantallasRotas(despues)) fallos.push(`${a.nombre}: ${rota}`);
  }
  assert.deepEqual(fallos, []);
});
