// The cash drawer in the real program: a cashier, a shift opened with a float in dollars and in
// bolívares, sales in cash with change, split, in "Efectivo Bs", a return the owner's PIN allows
// at the register, cash taken out, and the drawer counted blind one dollar short, on screen and
// on the printed roll. Then receipt numbers that count on across a kill, a restart and the
// restore of a backup taken before the second.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { backupFiles, backupsFolder, readBackup } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel, acceptDialog, dialogText } from './lib/page.mjs';
import { printedText } from './lib/printed.mjs';
import { storedText, writeRows } from './lib/records.mjs';
import { PRODUCTOS_INIT } from '../../page/src/catalogue/seed.js';

const PIN = '3917';
const PIN_ANA = '4826';
const tile = (id) => `${sel.tid('vender-tile')}[data-id="${id}"]`;
const linea = (id) => `${sel.tid('carrito-linea')}[data-id="${id}"]`;
const pay = (lado, m) => `${sel.tid(lado)} [data-pay="${m}"]`;
// Cupcakes $2,50, brownies $2, cookies $4: each well stocked.
const [CUPCAKE, BROWNIE, GALLETAS] = [3, 4, 5];
const PRODUCTOS = PRODUCTOS_INIT.map((x) => ([CUPCAKE, BROWNIE, GALLETAS].includes(x.id) ? { ...x, stock: 40 } : x));

describe('the cash drawer, shift by shift', () => {
  const root = tempFolder();
  let app;
  let p;
  let impresos = 0;
  const js = (script, args = []) => app.session.execute(script, args);
  const leer = async (key) => JSON.parse((await storedText(app.session, key)) ?? 'null');

  async function vender(items) {
    for (const [id, n] of items) {
      await p.click(tile(id));
      if (n > 1) await p.type(`${linea(id)} ${sel.tid('linea-qty')}`, String(n));
    }
  }
  async function cobrar() {
    await p.click(sel.tid('cobrar'));
    await p.waitFor(sel.tid('venta-hecha'));
    // Its number comes with it, given where it was stored.
    await waitFor(async () => /#\d{6}$/.test((await p.textOf(sel.tid('venta-numero'))) ?? ''), 5000, 'the sale\'s number');
    const resumen = await p.textOf(sel.tid('venta-resumen'));
    const numero = await p.textOf(sel.tid('venta-numero'));
    await p.click(sel.tid('nueva-venta'));
    await p.waitFor(sel.tid('vender-tile'));
    return { resumen, numero };
  }

  before(async () => {
    app = await startApp(root);
    p = page(app.session);
    await writeRows(app.session, { dulce_productos: PRODUCTOS });
    await app.session.refresh();
    await waitFor(() => js('return !!document.querySelector("#root:not([inert]) [data-screen=home]")').catch(() => false), 20000, 'the page');
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('with the switch off the register sells as always, and every sale is the owner\'s', async () => {
    await p.click(sel.nav('vender'));
    await p.waitFor(sel.tid('vender-tile'));
    assert.equal(await p.exists(sel.tid('abrir-caja-pantalla')), false, 'no shift asked');
    assert.equal(await p.exists(sel.tid('caja-barra')), false);
    await vender([[BROWNIE, 1]]);
    const { numero } = await cobrar();
    assert.equal(numero, 'Venta #000001');
    const [v] = await leer('dulce_ventas');
    assert.deepEqual([v.nro, v.serie, v.cajero, 'turno' in v], [1, 'venta', 'dueno', false]);
  });

  test('a cashier with her own PIN, a PIN already used refused; Inicio suggests the shifts; the switch explains itself', async () => {
    await p.openAsOwner('admin', PIN);
    await p.type(sel.tid('cajero-nombre'), 'Ana');
    await p.type(sel.tid('cajero-pin'), PIN);
    await p.type(sel.tid('cajero-pin2'), PIN);
    await p.click(sel.tid('cajero-guardar'));
    await p.waitForText(`${sel.tid('cajeros')} ${sel.tid('aviso-campo')}`, 'Ese PIN ya lo usa otro cajero.', 10000);
    await p.type(sel.tid('cajero-pin'), PIN_ANA);
    await p.type(sel.tid('cajero-pin2'), PIN_ANA);
    await p.click(sel.tid('cajero-guardar'));
    await p.waitFor(sel.tid('cajero-fila'), 10000);
    const [ana] = await waitFor(async () => ((await leer('dulce_cajeros')) ?? []).length === 1 && leer('dulce_cajeros'), 5000, 'Ana stored');
    assert.equal(ana.nombre, 'Ana');
    assert.match(ana.pin, /^pbkdf2-sha256\$/, 'her PIN only as its digest');
    assert.ok(!JSON.stringify(await leer('dulce_cajeros')).includes(PIN_ANA));

    await p.click(sel.nav('home'));
    await p.waitForText(sel.tid('alerta-turnos'), 'Control de caja por turnos');

    await p.click(sel.nav('admin'));
    await p.click(sel.tid('turnos-switch'));
    assert.match(await dialogText(app.session), /para vender hay que abrir la caja/);
    await acceptDialog(app.session);
    await waitFor(async () => (await leer('dulce_cajacfg'))?.turnos === true, 5000, 'shifts on');
  });

  test('"Abrir caja": who, her PIN, and the float in dollars and bolívares, each refused beside its field', async () => {
    await p.click(sel.nav('vender'));
    await p.waitFor(sel.tid('abrir-caja-pantalla'));
    const [ana] = await leer('dulce_cajeros');
    await p.click(`${sel.tid('abrir-cajero')}[data-id="${ana.id}"]`);
    await p.type(sel.tid('fondo-usd'), '-5');
    await p.type(sel.tid('fondo-bs'), 'abc');
    await p.type(sel.tid('abrir-pin'), PIN_ANA);
    await p.click(sel.tid('abrir-caja'));
    const avisos = await waitFor(async () => {
      const t = await js('return [...document.querySelectorAll(\'[data-testid="aviso-campo"]\')].map((e) => e.textContent)');
      return t.length === 2 ? t : null;
    }, 5000, 'the two refusals');
    assert.deepEqual(avisos, ['El monto no puede ser negativo.', 'Escribe solo números (por ejemplo 20 o 20,50).']);
    await p.type(sel.tid('fondo-usd'), '20');
    await p.type(sel.tid('fondo-bs'), '500');
    await p.type(sel.tid('abrir-pin'), '1111');
    await p.click(sel.tid('abrir-caja'));
    await p.waitForText(sel.tid('abrir-error'), 'PIN incorrecto', 10000);
    await p.type(sel.tid('abrir-pin'), PIN_ANA);
    await p.click(sel.tid('abrir-caja'));
    await p.waitFor(sel.tid('vender-tile'), 10000);
    assert.match(await p.textOf(sel.tid('caja-atiende')), /^🧑 Ana · caja abierta \d{2}:\d{2}$/);
    const [t] = await leer('dulce_turnos');
    assert.deepEqual([t.cajero, t.estado, t.fondo], [ana.id, 'abierto', { usd: 20, bs: 500 }]);
  });

  test('cash with change, a split Pago Móvil + Efectivo $, and "Efectivo Bs" with its change in bolívares', async () => {
    // $10 in brownies, $20 handed over.
    await vender([[BROWNIE, 5]]);
    await p.type(sel.tid('recibido'), '20');
    await p.waitForText(sel.tid('vuelto'), 'Vuelto: $10,00 · Bs 924,70');
    const uno = await cobrar();
    assert.equal(uno.numero, 'Venta #000002');

    // $10 in cupcakes: $6 by Pago Móvil, read in bolívares, the rest in dollar cash.
    await vender([[CUPCAKE, 4]]);
    await p.click(sel.tid('dividido'));
    await p.click(pay('metodo-1', 'pm'));
    await p.type(sel.tid('monto-1'), '6');
    await p.click(pay('metodo-2', 'efectivo'));
    await p.waitForText(sel.tid('resto'), 'El resto ($4,00) con:');
    const dos = await cobrar();
    assert.equal(dos.resumen, '4 unidades · $10,00 · Pago Móvil Bs 554,82 ($6,00) + Efectivo $ $4,00');

    // $4 in cookies, Bs 400 handed over: Bs 369,88 due, the change in bolívares.
    await vender([[GALLETAS, 1]]);
    await p.click(pay('metodo-1', 'efectivoBs'));
    await p.type(sel.tid('recibido'), '400');
    await p.waitForText(sel.tid('vuelto'), 'Vuelto: Bs 30,12 ($0,33)');
    const tres = await cobrar();
    assert.equal(tres.numero, 'Venta #000004');
    assert.equal(tres.resumen, '1 unidad · $4,00 · Efectivo Bs Bs 369,88 ($4,00)');

    const [t] = await leer('dulce_turnos');
    const ventas = (await leer('dulce_ventas')).filter((v) => v.turno === t.id);
    assert.equal(ventas.length, 3);
    assert.ok(ventas.every((v) => v.cajero === t.cajero), 'each carries its cashier');
    assert.deepEqual([ventas[0].recibidoBs, ventas[0].vueltoBs, ventas[0].method], [400, 30.12, 'efectivoBs']);
  });

  test('a return at the register needs the owner\'s PIN, not the cashier\'s', async () => {
    await p.click(sel.tid('vender-devolucion'));
    await p.waitFor(sel.tid('devolucion-venta'));
    const ventas = await leer('dulce_ventas');
    const efectivo = ventas.find((v) => v.recibido === 20);
    await p.click(`${sel.tid('devolucion-venta')}[data-id="${efectivo.id}"]`);
    await p.type(sel.tid('devolucion-pin'), PIN_ANA);
    await p.click(sel.tid('devolucion-hacer'));
    await p.waitForText(sel.tid('devolucion-error'), 'PIN incorrecto', 10000);
    await p.type(sel.tid('devolucion-pin'), PIN);
    await p.click(sel.tid('devolucion-hacer'));
    await p.waitForText(sel.tid('devolucion-hecha'), 'Se devolvió la Venta #000002 por $10,00.', 10000);
    await p.click(sel.tid('devolucion-listo'));
    const [d] = await waitFor(async () => {
      const l = await leer('dulce_devoluciones');
      return l?.[0]?.nro ? l : null;
    }, 5000, 'the numbered return');
    assert.deepEqual([d.nro, d.serie, d.ventaId, d.autoriza, d.method], [1, 'devolucion', efectivo.id, 'dueno', 'efectivo']);
    assert.equal(d.turno, efectivo.turno);
  });

  test('a "Salida" of $5, then the drawer counted blind $1 short: "Faltante $1,00" on screen and on the roll', async () => {
    await p.click(sel.tid('caja-movimiento'));
    await p.waitFor(sel.tid('movimiento-caja'));
    await p.click(sel.tid('mov-tipo-salida'));
    await p.click(sel.tid('mov-moneda-usd'));
    await p.type(sel.tid('mov-monto'), '0');
    await p.click(sel.tid('mov-guardar'));
    await p.waitForText(sel.tid('aviso-campo'), 'Escribe un monto mayor que 0.');
    await p.type(sel.tid('mov-monto'), '5');
    await p.click(sel.tid('mov-motivo-Retiro a caja fuerte'));
    await p.click(sel.tid('mov-guardar'));
    const [mov] = await waitFor(async () => (await leer('dulce_movcaja'))?.length === 1 && leer('dulce_movcaja'), 5000, 'the movement');
    assert.deepEqual([mov.tipo, mov.monto, mov.moneda, mov.motivo], ['salida', 5, 'usd', 'Retiro a caja fuerte']);

    // Expected: $20 + $10 + $4 − $10 returned − $5 out = $19; Bs 500 + Bs 369,88 = Bs 869,88.
    await p.click(sel.tid('caja-cerrar'));
    await p.waitFor(sel.tid('cerrar-caja'));
    const antes = await p.textOf(sel.tid('cerrar-caja'));
    assert.doesNotMatch(antes, /Esperado|19,00|869,88/, 'nothing expected is shown before the count');
    await p.type(sel.tid('contado-usd'), '18');
    await p.type(sel.tid('contado-bs'), '869,88');
    await p.click(sel.tid('cerrar-contar'));
    await p.waitFor(sel.tid('informe-turno'));
    const usd = await p.textOf(sel.tid('informe-usd'));
    for (const t of ['Fondo inicial$20,00', '+ Ventas en efectivo$14,00', '- Devoluciones$10,00', '- Salidas$5,00', 'Esperado$19,00',
      'Contado$18,00', 'DiferenciaFaltante $1,00']) {
      assert.ok(usd.includes(t), `"${t}" in ${usd}`);
    }
    const rojo = await js('return getComputedStyle(document.querySelector(\'[data-testid="informe-usd"] [data-testid="informe-diferencia"] span:last-child\')).color');
    assert.equal(rojo, 'rgb(229, 72, 77)', 'short, in the danger colour');
    const bs = await p.textOf(sel.tid('informe-bs'));
    for (const t of ['Fondo inicialBs 500,00', 'Esperado' + 'Bs 869,88', 'DiferenciaSin diferencia']) assert.ok(bs.includes(t), `"${t}" in ${bs}`);
    assert.match(await p.textOf(sel.tid('informe-turno')), /Pago Móvil\s*Bs 554,82 \(\$6,00\)/);

    await p.click(sel.tid('imprimir-turno'));
    const roll = await printedText(root, ++impresos, { layout: true, what: 'the printed shift' });
    for (const re of [/Cierre de caja \(turno\)/, /Cajero: Ana/, /Esperado\s+\$19,00/, /Contado\s+\$18,00/, /Diferencia\s+Faltante \$1,00/,
      /Diferencia\s+Sin diferencia/, /Pago Móvil\s+Bs 554,82 \(\$6,00\)/]) {
      assert.match(roll, re);
    }
    await p.click(sel.tid('turno-listo'));

    const [t] = await leer('dulce_turnos');
    assert.deepEqual([t.estado, t.contado, t.diferencia], ['cerrado', { usd: 18, bs: 869.88 }, { usd: -1, bs: 0 }]);
    // Closed: the register asks for the next shift.
    await p.waitFor(sel.tid('abrir-caja-pantalla'));
    assert.equal(await p.exists(sel.tid('caja-barra')), false);
  });

  test('the owner sees every shift, and the day\'s closing sums their differences', async () => {
    await p.openAsOwner('admin', PIN);
    await p.waitFor(sel.tid('turno-fila'));
    assert.match(await p.textOf(sel.tid('turno-diferencias')), /Faltante \$1,00\s*Sin diferencia/);
    await p.waitForText(sel.tid('z-turnos'), 'Turnos del día: 1 · $: Faltante $1,00 · Bs: Sin diferencia');
    await p.click(sel.nav('balance'));
    await p.waitFor(sel.tid('venta-fila'));
    assert.match(await p.textOf(sel.tid('ventas-periodo')), /🧑 Ana/);
  });
  test('a kill with a shift open leaves it open with its sale; "Cambiar cajero" closes it and opens the next from what was counted', async () => {
    await p.click(sel.nav('vender'));
    await p.waitFor(sel.tid('abrir-caja-pantalla'));
    await p.click(`${sel.tid('abrir-cajero')}[data-id="dueno"]`);
    await p.type(sel.tid('abrir-pin'), PIN);
    await p.type(sel.tid('fondo-usd'), '18');
    await p.type(sel.tid('fondo-bs'), '869,88');
    await p.click(sel.tid('abrir-caja'));
    await p.waitFor(sel.tid('vender-tile'), 10000);
    await vender([[BROWNIE, 1]]);
    await cobrar();
    const [abierto] = await leer('dulce_turnos');

    await app.crash();
    app = await startApp(root);
    p = page(app.session);
    await p.waitForText(sel.tid('caja-atiende'), '🧑 Dueño · caja abierta');
    const [despues] = await leer('dulce_turnos');
    assert.deepEqual([despues.id, despues.estado], [abierto.id, 'abierto']);
    assert.equal((await leer('dulce_ventas')).filter((v) => v.turno === abierto.id).length, 1, 'its sale is in it');

    await p.click(sel.tid('caja-cambiar'));
    await p.type(sel.tid('contado-usd'), '20');
    await p.type(sel.tid('contado-bs'), '869,88');
    await p.click(sel.tid('cerrar-contar'));
    await p.waitFor(sel.tid('informe-turno'));
    assert.match(await p.textOf(sel.tid('informe-usd')), /Esperado\$20,00.*Sin diferencia/);
    await p.click(sel.tid('turno-siguiente'));
    await p.waitFor(sel.tid('abrir-caja-pantalla'));
    assert.equal(await app.session.execute('return document.querySelector(arguments[0]).value', [sel.tid('fondo-usd')]), '20,00');
    assert.equal(await app.session.execute('return document.querySelector(arguments[0]).value', [sel.tid('fondo-bs')]), '869,88');
  });
});

describe('receipt numbers that count', () => {
  const root = tempFolder();
  let app;
  let p;
  const folder = backupsFolder(root);

  async function vendeUna() {
    await p.click(sel.nav('vender'));
    await p.click(tile(BROWNIE));
    await p.click(sel.tid('cobrar'));
    await p.waitFor(sel.tid('venta-hecha'));
    const numero = await waitFor(async () => {
      const t = await p.textOf(sel.tid('venta-numero'));
      return /#\d{6}$/.test(t ?? '') ? t : null;
    }, 5000, 'the number');
    await p.click(sel.tid('nueva-venta'));
    return numero;
  }

  before(async () => {
    app = await startApp(root);
    p = page(app.session);
    await writeRows(app.session, { dulce_productos: PRODUCTOS });
    await app.session.refresh();
    await waitFor(() => p.exists(sel.screen('home')).catch(() => false), 20000, 'the page');
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('#1, #2, #3 in order across a kill and a restart, and still rising after restoring a backup taken before #2', async () => {
    assert.equal(await vendeUna(), 'Venta #000001');
    // A backup holding #1 only.
    const antesDelDos = await waitFor(() => backupFiles(folder).find((n) => {
      const ventas = readBackup(folder, n).data?.dulce_ventas;
      return ventas && JSON.parse(ventas).length === 1;
    }), 15000, 'a backup with the first sale');
    assert.equal(await vendeUna(), 'Venta #000002');

    await app.crash();
    app = await startApp(root);
    p = page(app.session);
    assert.equal(await vendeUna(), 'Venta #000003', 'after a kill and a restart');

    await p.openAsOwner('admin', PIN);
    await p.click(`[data-copia="${antesDelDos}"]`);
    await acceptDialog(app.session);
    await waitFor(async () => JSON.parse((await storedText(app.session, 'dulce_ventas').catch(() => null)) ?? '[]').length === 1, 15000,
      'the backup restored');
    await waitFor(() => p.exists(sel.screen('home')).catch(() => false), 15000, 'Inicio after the reload');
    assert.equal(await vendeUna(), 'Venta #000004', 'the counter never goes back');
    const numeros = JSON.parse(await storedText(app.session, 'dulce_ventas')).map((v) => v.nro);
    assert.deepEqual(numeros, [4, 1]);
  });
});
