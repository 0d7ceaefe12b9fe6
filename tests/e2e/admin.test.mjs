// The administrator screen in the real program: the daily closing kept one per day and at most
// 90, the logo reduced to a small PNG, the export file downloaded and imported back byte for byte, bad files refused, the reset
// with its second press, a long history imported whole, and an automatic backup restored.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { backupsFolder } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel, dialogText, acceptDialog, dismissDialog } from './lib/page.mjs';
import { printedText } from './lib/printed.mjs';
import { storedText, storedTexts, writeRows } from './lib/records.mjs';

const PIN = '5274';
const INVALIDO = 'Ese archivo no es un respaldo válido de ZUMI Vozivorero.';
const RESTAURADO = '✓ Respaldo restaurado. La app se recargará.';

// What an alert says once it shows; null while none is open.
const alerta = (app) => waitFor(() => dialogText(app.session).catch(() => null), 10000, 'an alert');
const sinAlerta = async (app) => (await dialogText(app.session).catch(() => null)) === null;

// After a reload the page is locked and on Inicio again.
async function recargado(app, p) {
  await waitFor(() => app.session.execute('return document.readyState === "complete" && !!document.querySelector("#root [data-screen=home]")')
    .catch(() => false), 20000, 'the reloaded page');
  await p.openAsOwner('admin', PIN);
}

async function recargar(app, p) {
  await app.session.refresh();
  await recargado(app, p);
}

// Hands a file to the hidden file input of the section, as the file chooser would.
async function elegirArchivo(app, testid, ruta) {
  await app.session.type(await app.session.find(sel.tid(testid)), ruta);
}

describe('the daily closing and the logo', () => {
  const root = tempFolder();
  let app;
  let p;
  const js = (script, args = []) => app.session.execute(script, args);
  const cierres = async () => JSON.parse((await storedText(app.session, 'dulce_cierres')) ?? '[]');

  before(async () => {
    app = await startApp(root);
    p = page(app.session);
    await p.openAsOwner('admin', PIN);
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('closing twice in a day keeps one closing with the second figures', async () => {
    const ahora = await js('return Date.now()');
    const ayer = await js('const d = new Date(); d.setHours(0, 0, 0, 0); return d.getTime() - 1');
    await writeRows(app.session, {
      dulce_ventas: [
        { id: ahora, ts: ahora, total: 25, subtotal: 25, iva: 0, cost: 10, method: 'mixto', pagos: [{ m: 'efectivo', monto: 5 }, { m: 'pm', monto: 20 }] },
        { id: ahora - 1, ts: ahora - 1, total: 8, subtotal: 8, cost: 3, method: 'zelle', devuelta: true, devueltaTs: ahora },
        { id: ayer, ts: ayer, total: 100, cost: 40, method: 'efectivo' },
      ],
      dulce_gastos: [{ id: ahora, ts: ahora, desc: 'Bolsas', monto: 4, method: 'efectivo' }],
      dulce_devoluciones: [{ id: ahora, ts: ahora, ventaId: ahora - 1, total: 8, items: [] }],
    });
    await recargar(app, p);
    const cifras = () => js('return [...document.querySelectorAll("[data-testid=z-cifra]")].map((e) => e.textContent)');
    assert.deepEqual(await cifras(), ['Ventas$25,00', 'Costo-$10,00', 'Gastos-$4,00', 'Neta$11,00']);
    assert.equal(await p.exists(sel.tid('ultimo-cierre')), false);

    await p.click(sel.tid('hacer-cierre'));
    await p.waitFor(sel.tid('cierre-modal'));
    const ventana = await p.textOf('[role="dialog"]');
    for (const t of ['Cierre del día ✓', 'Ventas del día1', 'Total vendido$25,00', 'Costo de mercancía-$10,00', 'Gastos-$4,00',
      'Devoluciones$8,00', 'Ganancia neta$11,00', 'Por forma de pago', 'Efectivo $$5,00', 'Pago Móvil$20,00']) {
      assert.ok(ventana.includes(t), `${t} in ${ventana}`);
    }
    assert.ok(!ventana.includes('IVA cobrado'));
    const [primero] = await waitFor(async () => ((await cierres()).length === 1 ? cierres() : null), 5000, 'the first closing');
    assert.equal(primero.dia, await js('return new Date().toDateString()'));
    assert.equal(primero.neta, 11);

    // The closing prints from its window.
    await p.click(sel.tid('cierre-imprimir'));
    const impreso = await printedText(root, 1, { what: 'the printed closing' });
    assert.match(impreso, /Cierre del día \(Z\)/);
    assert.match(impreso, /Ganancia neta\s+\$11,00/);
    await p.click(sel.tid('cierre-listo'));
    assert.equal(await p.exists(sel.tid('cierre-modal')), false);
    await p.waitForText(sel.tid('ultimo-cierre'), '· neta $11,00. Puedes volver a cerrarlo y se actualiza.');

    // A new sale, and the day closed again.
    const luego = await js('return Date.now()');
    const ventas = JSON.parse(await storedText(app.session, 'dulce_ventas'));
    await writeRows(app.session, { dulce_ventas: [{ id: luego, ts: luego, total: 10, subtotal: 10, cost: 2, method: 'pdv' }, ...ventas] });
    await recargar(app, p);
    await p.click(sel.tid('hacer-cierre'));
    await p.waitFor(sel.tid('cierre-modal'));
    await p.click(sel.tid('cierre-listo'));
    const lista = await waitFor(async () => {
      const l = await cierres();
      return l.length === 1 && l[0].neta === 19 ? l : null;
    }, 5000, 'the second closing in place of the first');
    assert.equal(lista[0].nComandas, 2);
    assert.ok(lista[0].ts > primero.ts);
    await p.waitForText(sel.tid('ultimo-cierre'), '· neta $19,00.');
  });

  test('yesterday is closed from the day picker, listed beside today, and printed as stored', async () => {
    const diaAyer = await js('const d = new Date(); d.setDate(d.getDate() - 1); return d.toDateString()');
    const opciones = await js('return [...document.querySelectorAll("[data-testid=cierre-dia] option")].map((o) => o.textContent)');
    assert.match(opciones[0], /^Hoy · /);
    assert.match(opciones[1], /^Ayer · /);
    await p.setValue(sel.tid('cierre-dia'), diaAyer);
    const cifras = () => js('return [...document.querySelectorAll("[data-testid=z-cifra]")].map((e) => e.textContent)');
    await waitFor(async () => (await cifras())[0] === 'Ventas$100,00', 5000, "yesterday's figures");
    assert.deepEqual(await cifras(), ['Ventas$100,00', 'Costo-$40,00', 'Gastos$0,00', 'Neta$60,00']);
    await p.click(sel.tid('hacer-cierre'));
    await p.waitFor(sel.tid('cierre-modal'));
    await p.click(sel.tid('cierre-listo'));
    const lista = await waitFor(async () => ((await cierres()).length === 2 ? cierres() : null), 5000, "yesterday's closing");
    const deAyer = lista.find((c) => c.dia === diaAyer);
    assert.equal(deAyer.neta, 60);
    // Yesterday now closed, the picker offers it no more; the list shows both, newest day first.
    const ofrecidos = await js('return [...document.querySelectorAll("[data-testid=cierre-dia] option")].map((o) => o.value)');
    assert.ok(!ofrecidos.includes(diaAyer));
    const filas = await js('return [...document.querySelectorAll("[data-testid=cierre-guardado]")].map((e) => e.textContent)');
    assert.equal(filas.length, 2);
    assert.match(filas[0], /Ventas \$35,00Neta \$19,00/);
    assert.match(filas[1], /Ventas \$100,00Neta \$60,00/);
    await js('document.querySelectorAll("[data-testid=cierre-guardado-imprimir]")[1].click()');
    const impreso = await printedText(root, 2, { what: "yesterday's printed closing" });
    assert.match(impreso, /Ganancia neta\s+\$60,00/);
  });

  test('with 90 closings of other days, a new one drops the oldest', async () => {
    const viejos = Array.from({ length: 90 }, (_, i) => ({ id: 1000 - i, ts: 1000 - i, dia: `Dia ${i}`, neta: i }));
    await writeRows(app.session, { dulce_cierres: viejos });
    await recargar(app, p);
    await p.click(sel.tid('hacer-cierre'));
    await p.waitFor(sel.tid('cierre-modal'));
    await p.click(sel.tid('cierre-listo'));
    const lista = await waitFor(async () => {
      const l = await cierres();
      return l[0]?.dia !== 'Dia 0' ? l : null;
    }, 5000, 'the new closing');
    assert.equal(lista.length, 90);
    assert.equal(lista[0].dia, await js('return new Date().toDateString()'));
    assert.equal(lista[1].dia, 'Dia 0');
    assert.equal(lista.at(-1).dia, 'Dia 88');
  });

  test('a chosen logo is stored as a PNG of at most 200 pixels; "Quitar" takes it away', async () => {
    const lado = (url) => js(`return new Promise((ok) => { const i = new Image(); i.onload = () => ok([i.naturalWidth, i.naturalHeight]);
      i.onerror = () => ok(null); i.src = arguments[0]; })`, [url]);
    const logo = async () => JSON.parse(await storedText(app.session, 'dulce_perfil')).logo;
    for (const [w, h, esperado] of [[800, 400, [200, 100]], [120, 90, [120, 90]]]) {
      // A JPEG drawn by the page itself, saved as the file the owner picks.
      const jpeg = await js(`const c = document.createElement('canvas'); c.width = arguments[0]; c.height = arguments[1];
        const g = c.getContext('2d'); g.fillStyle = '#E8749B'; g.fillRect(0, 0, c.width, c.height); return c.toDataURL('image/jpeg');`, [w, h]);
      const ruta = join(root, `logo-${w}.jpg`);
      writeFileSync(ruta, Buffer.from(jpeg.split(',')[1], 'base64'));
      await elegirArchivo(app, 'logo-archivo', ruta);
      const url = await waitFor(async () => {
        const l = await logo();
        return l.startsWith('data:image/png') && (await lado(l))?.[0] === esperado[0] ? l : null;
      }, 5000, `the logo of ${w}×${h}`);
      assert.deepEqual(await lado(url), esperado);
    }
    assert.equal(await p.textOf(sel.tid('logo-elegir')), 'Cambiar logo');
    // A file that is not an image changes nothing.
    const antes = await logo();
    writeFileSync(join(root, 'nota.txt'), 'no soy una imagen');
    await elegirArchivo(app, 'logo-archivo', join(root, 'nota.txt'));
    await sleep(500);
    assert.equal(await logo(), antes);
    await p.click(sel.tid('logo-quitar'));
    await waitFor(async () => (await logo()) === '', 5000, 'no logo');
    assert.equal(await p.textOf(sel.tid('logo-elegir')), 'Subir logo');
  });
});

describe('export, import and reset', () => {
  const root = tempFolder();
  const archivos = join(root, 'archivos');
  const descargas = join(root, 'descargas');
  let app;
  let p;
  let exportado; // path of the downloaded export
  let antes; // every stored text when the export was made
  const js = (script, args = []) => app.session.execute(script, args);

  before(async () => {
    mkdirSync(archivos, { recursive: true });
    app = await startApp(root);
    p = page(app.session);
    await p.openAsOwner('admin', PIN);
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('the export downloads every stored key of the business, the PIN as its text', async () => {
    await p.type(sel.tid('perfil-nombre'), 'Dulce Vida');
    await p.type(sel.tid('bcv-campo'), '40');
    await p.click(sel.tid('bcv-boton'));
    const ahora = await js('return Date.now()');
    await writeRows(app.session, {
      dulce_ventas: [{ id: ahora, ts: ahora, total: 12.5, subtotal: 12.5, cost: 4, method: 'pm', items: [{ name: 'Galleta', qty: 5, price: 2.5 }] }],
      dulce_gastosfijos: [{ id: 1, desc: 'Alquiler', monto: 300 }],
      dulce_encargos: [{ id: 2, cliente: 'Ana', desc: 'Torta', fechaEntrega: '2030-01-01', precio: 40, pagos: [], estado: 'pendiente' }],
    });
    await recargar(app, p);
    await waitFor(async () => JSON.parse((await storedText(app.session, 'dulce_perfil')) ?? '{}').nombre === 'Dulce Vida', 5000, 'the name');
    antes = await storedTexts(app.session);

    await p.click(sel.tid('respaldo-descargar'));
    const nombre = await waitFor(() => existsSync(descargas) && readdirSync(descargas).find((n) => /^ZUMI-reposteria-respaldo-.*\.json$/.test(n)),
      10000, 'the export file');
    exportado = join(descargas, nombre);
    const contenido = await waitFor(() => {
      try {
        return JSON.parse(readFileSync(exportado, 'utf8'));
      } catch {
        return null; // still being written
      }
    }, 10000, 'the whole export file');
    assert.equal(nombre, `ZUMI-reposteria-respaldo-${contenido.fecha.slice(0, 10)}.json`);
    assert.deepEqual(Object.keys(contenido), ['app', 'v', 'fecha', 'data']);
    assert.equal(contenido.app, 'zumi-reposteria');
    assert.equal(contenido.v, 1);
    assert.match(contenido.fecha, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    assert.deepEqual(Object.keys(contenido.data), [
      'dulce_perfil', 'dulce_productos', 'dulce_ings', 'dulce_encargos', 'dulce_ventas', 'dulce_gastos', 'dulce_gastosfijos',
      'dulce_devoluciones', 'dulce_cierres', 'dulce_taxcfg', 'dulce_empaque', 'dulce_bcv', 'dulce_theme', 'dulce_pin',
      'dulce_cajacfg', 'dulce_cajeros', 'dulce_turnos', 'dulce_movcaja',
    ]);
    assert.deepEqual(contenido.data.dulce_cajacfg, { turnos: false }, 'shifts are off until the owner turns them on');
    assert.equal(contenido.data.dulce_bcv, 40);
    assert.equal(contenido.data.dulce_pin, antes.dulce_pin);
    assert.match(readFileSync(exportado, 'utf8'), /^{\n "app": "zumi-reposteria",\n "v": 1,/);
  });

  test('bad files and a declined question leave every stored value as it was', async () => {
    const valido = readFileSync(exportado, 'utf8');
    const automatica = JSON.stringify({ app: 'varazivede', ver: 1, ts: 1, data: { dulce_ventas: '[]' } });
    const grande = JSON.stringify({ app: 'otra', data: { dulce_ventas: Array.from({ length: 120_000 }, (_, i) => ({ id: i, ts: i, total: 1 })) } });
    assert.ok(grande.length > 3_000_000);
    const malos = [
      ['cortado.json', valido.slice(0, Math.floor(valido.length / 2))],
      ['texto.json', 'esto no es JSON'],
      ['automatica.json', automatica],
      ['lista.json', '[{"app":"zumi-reposteria","data":{"dulce_ventas":[]}}]'],
      ['sin-data.json', '{"app":"zumi-reposteria","v":1,"fecha":"2026-01-01T00:00:00.000Z"}'],
      ['grande.json', grande],
    ];
    for (const [nombre, texto] of malos) {
      const ruta = join(archivos, nombre);
      writeFileSync(ruta, texto);
      await elegirArchivo(app, 'respaldo-archivo', ruta);
      assert.equal(await alerta(app), INVALIDO, nombre);
      await acceptDialog(app.session);
    }
    await elegirArchivo(app, 'respaldo-archivo', exportado);
    assert.match(await alerta(app), /^Esto reemplaza los datos actuales por los del respaldo del \d{1,2}\/\d{1,2}\/\d{4}\. Antes se guarda una copia de los datos actuales, en Copias automáticas → «Antes de importar»\. ¿Continuar\?$/);
    await dismissDialog(app.session);
    await sleep(500);
    assert.ok(await sinAlerta(app));
    assert.deepEqual(await storedTexts(app.session), antes);
  });

  test('the reset armed and left for five seconds erases nothing', async () => {
    await p.click(sel.tid('borrar-datos'));
    assert.equal(await p.textOf(sel.tid('borrar-datos')), '⚠️ Toca otra vez para confirmar');
    await sleep(5000);
    assert.equal(await p.textOf(sel.tid('borrar-datos')), '🗑️ Borrar datos del negocio');
    assert.deepEqual(await storedTexts(app.session), antes);
  });

  test('the reset brings the seeds back and keeps the name, the fixed costs and the PIN', async () => {
    await p.click(sel.tid('borrar-datos'));
    await p.click(sel.tid('borrar-datos'));
    await waitFor(async () => (await storedText(app.session, 'dulce_ventas')) === '[]', 15000, 'the erased sales');
    await recargado(app, p);
    const ahora = await storedTexts(app.session);
    for (const key of ['dulce_perfil', 'dulce_gastosfijos', 'dulce_pin', 'dulce_bcv', 'dulce_taxcfg', 'dulce_empaque', 'dulce_theme']) {
      assert.equal(ahora[key], antes[key], key);
    }
    for (const key of ['dulce_encargos', 'dulce_ventas', 'dulce_gastos', 'dulce_devoluciones']) assert.equal(ahora[key], '[]', key);
    assert.equal(ahora.dulce_cierres ?? '[]', '[]');
    assert.equal(ahora.dulce_productos, antes.dulce_productos, 'the seed products');
    assert.equal(ahora.dulce_ings, antes.dulce_ings, 'the seed ingredients');
  });

  test('importing the export brings every key back byte for byte', async () => {
    await elegirArchivo(app, 'respaldo-archivo', exportado);
    await alerta(app);
    await acceptDialog(app.session);
    assert.equal(await alerta(app), RESTAURADO);
    await acceptDialog(app.session);
    await recargado(app, p);
    assert.deepEqual(await storedTexts(app.session), antes);
    await p.click(sel.nav('home'));
    await p.waitForText(sel.screen('home'), 'Resumen de Dulce Vida.');
    await p.waitForText(sel.tid('hoy-ventas'), '$12,50');
  });

  test('an export of 100,000 sales imports whole', async () => {
    const base = Date.UTC(2025, 0, 1);
    const ventas = Array.from({ length: 100_000 }, (_, i) => ({
      id: base + i, ts: base + i, total: 3.5, subtotal: 3.5, cost: 1.2, method: 'efectivo', origen: 'Tienda',
      items: [{ productId: 1, name: 'Cupcake', qty: 1, price: 3.5, cost: 1.2 }], bcv: 40,
    }));
    await p.click(sel.nav('admin'));
    await p.waitFor(sel.screen('admin'));
    const ruta = join(archivos, 'largo.json');
    writeFileSync(ruta, JSON.stringify({ app: 'zumi-reposteria', v: 1, fecha: new Date().toISOString(), data: { dulce_ventas: ventas } }, null, 1));
    await elegirArchivo(app, 'respaldo-archivo', ruta);
    await alerta(app);
    await acceptDialog(app.session);
    assert.equal(await waitFor(() => dialogText(app.session).catch(() => null), 60000, 'the import'), RESTAURADO);
    await acceptDialog(app.session);
    await recargado(app, p);
    const guardadas = JSON.parse(await storedText(app.session, 'dulce_ventas'));
    assert.equal(guardadas.length, 100_000);
    assert.deepEqual(guardadas[99_999], ventas[99_999]);
    assert.equal(await storedText(app.session, 'dulce_perfil'), antes.dulce_perfil, 'keys the file does not hold stay');
  });
});

describe('an automatic backup restored from Administrador', () => {
  const root = tempFolder();
  let app;
  let p;
  before(async () => {
    // A shop already in use: with no records file at all, a start would take the backup itself.
    app = await startApp(root);
    await app.stop();
    const folder = backupsFolder(root);
    mkdirSync(folder, { recursive: true });
    const data = {
      dulce_ventas: JSON.stringify([{ id: 7, ts: 7, total: 9, method: 'pm' }]),
      dulce_perfil: JSON.stringify({ nombre: 'La Copia', rif: '', tel: '', dir: '', ig: '', logo: '' }),
    };
    writeFileSync(join(folder, 'zumi-reposteria-20991231-120000.json'), JSON.stringify({ app: 'varazivede', ver: 1, ts: 1, data }));
    app = await startApp(root);
    p = page(app.session);
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('"Restaurar" brings back its values', async () => {
    await p.openAsOwner('admin', PIN);
    await p.click('[data-copia="zumi-reposteria-20991231-120000.json"]');
    await acceptDialog(app.session);
    // The page reloads meanwhile: a read that meets the reload is simply tried again.
    await waitFor(async () => (await storedText(app.session, 'dulce_ventas').catch(() => null)) === '[{"id":7,"ts":7,"total":9,"method":"pm"}]',
      10000, 'the restored sales');
    await recargado(app, p);
    assert.equal(await p.textOf(sel.tid('perfil-nombre')), '');
    assert.equal(await app.session.execute('return document.querySelector(arguments[0]).value', [sel.tid('perfil-nombre')]), 'La Copia');
  });
});
