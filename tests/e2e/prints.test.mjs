// The four printed documents as a 76 mm thermal printer gets them: a split sale's receipt
// reprinted from Balance, an order note with deposits, the day's closing and the balance,
// printed by the real program to PDF. Each page turned into pixels holds no colour (a
// thermal head lays colour and grey down as a faint dither), and every amount ends in the
// one right-hand column with its symbol. With ZUMI_PRINTS_DIR set, the PDFs are kept there.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel } from './lib/page.mjs';
import { printedText } from './lib/printed.mjs';
import { writeStored } from './lib/records.mjs';

const PIN = '3691';
const DIA_MS = 86400000;
// Antialiased black text gives greys (R = G = B); a channel this far from the others is colour.
const TOLERANCIA_COLOR = 24;
const IMPRESO = /Impreso: \d{1,2}\/\d{1,2}\/\d{4} · \d{2}:\d{2}/;

/** The pixels of the PDF's first page at `dpi`: width, height and the RGB bytes. */
function pixeles(pdf, dpi = 150) {
  const ppm = execFileSync('pdftoppm', ['-r', String(dpi), '-singlefile', pdf], { maxBuffer: 256 * 1024 * 1024 });
  // "P6\n<w> <h>\n255\n" and then the bytes.
  const cabecera = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.subarray(0, 64).toString('latin1'));
  assert.ok(cabecera, 'a PPM picture');
  const [, w, h] = cabecera.map(Number);
  return { w, h, rgb: ppm.subarray(cabecera[0].length) };
}

/** How many pixels are coloured, and how many dark (the ink that is there). */
function contarTinta({ rgb }) {
  let color = 0;
  let oscuros = 0;
  for (let i = 0; i + 2 < rgb.length; i += 3) {
    const [r, g, b] = [rgb[i], rgb[i + 1], rgb[i + 2]];
    if (Math.max(r, g, b) - Math.min(r, g, b) > TOLERANCIA_COLOR) color += 1;
    if (r + g + b < 3 * 128) oscuros += 1;
  }
  return { color, oscuros };
}

/** The PDF's words, line by line, each with its right edge (in points). */
function lineas(pdf) {
  const html = execFileSync('pdftotext', ['-bbox-layout', pdf, '-'], { encoding: 'utf8' });
  const desescapar = (t) => t.replace(/&amp;/g, '&').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"');
  return [...html.matchAll(/<line[^>]*>([\s\S]*?)<\/line>/g)].map(([, dentro]) =>
    [...dentro.matchAll(/<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)<\/word>/g)]
      .map(([, xMin, xMax, t]) => ({ t: desescapar(t), xMin: Number(xMin), xMax: Number(xMax) })));
}

const DOLARES = /^-?\$\d{1,3}(\.\d{3})*,\d{2}$/;
const CIFRA = /^\d{1,3}(\.\d{3})*,\d{2}$/;
// A bolívar method's amount carries its dollars beside it: "Bs 834,08 ($9,02)".
const DOLARES_AL_LADO = /^\(\$\d{1,3}(\.\d{3})*,\d{2}\)$/;

/**
 * The amounts of a document: each must be the last word of its line, in dollars with "$"
 * or in bolívares after "Bs"; any other figure with two decimals is a fault. Returns their
 * right edges.
 */
function bordesDeMontos(pdf) {
  const bordes = [];
  for (const palabras of lineas(pdf)) {
    // The rate a receipt was worked at ("Tasa: Bs 92,47 / $") is a rate, not an amount.
    if (palabras[0]?.t === 'Tasa:') continue;
    palabras.forEach((w, k) => {
      const conBs = CIFRA.test(w.t) && /^-?Bs$/.test(palabras[k - 1]?.t ?? '');
      // The bolívares of a "Bs … ($…)" pair: its dollars end the line.
      if (conBs && DOLARES_AL_LADO.test(palabras[k + 1]?.t ?? '')) return;
      const esMonto = DOLARES.test(w.t) || conBs || (DOLARES_AL_LADO.test(w.t) && CIFRA.test(palabras[k - 1]?.t ?? ''));
      if (!esMonto) {
        assert.doesNotMatch(w.t, /\d,\d{2}$/, `a figure without its symbol: "${palabras.map((x) => x.t).join(' ')}"`);
        return;
      }
      assert.equal(k, palabras.length - 1, `the amount ends its line: "${palabras.map((x) => x.t).join(' ')}"`);
      bordes.push({ linea: palabras.map((x) => x.t).join(' '), xMax: w.xMax });
    });
  }
  return bordes;
}

describe('the printed documents for the thermal roll', () => {
  const root = tempFolder();
  let app;
  let p;
  let impresos = 0;
  const pdfs = {};
  const js = (script, args = []) => app.session.execute(script, args);

  async function imprimir(css, nombre) {
    await waitFor(() => js('return !document.querySelector(arguments[0])?.disabled', [css]), 10000, `${css} enabled`);
    await p.click(css);
    const n = ++impresos;
    const texto = await printedText(root, n, { layout: true, what: `the printed ${nombre}` });
    pdfs[nombre] = join(root, 'impresiones', `print-${n}.pdf`);
    if (process.env.ZUMI_PRINTS_DIR) {
      mkdirSync(process.env.ZUMI_PRINTS_DIR, { recursive: true });
      copyFileSync(pdfs[nombre], join(process.env.ZUMI_PRINTS_DIR, `${nombre}.pdf`));
    }
    return texto;
  }

  before(async () => {
    app = await startApp(root);
    p = page(app.session);
    await p.openAsOwner('admin', PIN);
    const ahora = await js('return Date.now()');
    await writeStored(app.session, {
      dulce_ventas: [{
        id: ahora, ts: ahora, origen: 'Tienda', subtotal: 1032.5, descuento: 0, iva: 0, empaque: 0, total: 1032.5, cost: 400,
        items: [{ id: 4, qty: 3, name: 'Brownie', price: 2.5 }, { id: 1, qty: 1, name: 'Torta de chocolate (1kg)', price: 1025 }],
        method: 'mixto', pagos: [{ m: 'efectivo', monto: 32.5 }, { m: 'pm', monto: 1000 }], bcv: 40,
      }],
      dulce_encargos: [{
        id: ahora + 1, ts: ahora, cliente: 'Ana Díaz', tel: '0414-5551234', desc: 'Torta de fresas, 2 pisos', productoId: null,
        fechaEntrega: '2030-09-25', horaEntrega: '12:30', porciones: 20, precio: 1080, costoEst: 0, estado: 'pendiente',
        pagos: [{ ts: ahora - 3 * DIA_MS, monto: 300, method: 'pm', bcv: 40 }, { ts: ahora, monto: 50, method: 'efectivo', bcv: 40 }],
      }, {
        id: ahora + 2, ts: ahora, cliente: 'Luis', tel: '', desc: 'Quesillo grande', productoId: null, fechaEntrega: '2030-01-07',
        horaEntrega: '', porciones: null, precio: 40, costoEst: 0, estado: 'pendiente',
        pagos: [{ ts: ahora, monto: 40, method: 'zelle', bcv: 40 }],
      }],
      dulce_gastos: [{ id: ahora, ts: ahora, desc: 'Bolsas', monto: 4, method: 'efectivo' }],
    });
    await app.session.refresh();
    await waitFor(() => js('return document.readyState === "complete" && !!document.querySelector("#root [data-screen=home]")')
      .catch(() => false), 20000, 'the reloaded page');
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('the four documents print with the time of printing under the title and what fits unwrapped', async () => {
    await p.openAsOwner('admin', PIN);
    const cierre = await imprimir(sel.tid('imprimir-z'), 'cierre');
    const anio = new Date(await js('return Date.now()')).getFullYear();
    assert.match(cierre, new RegExp(`Cierre del día \\(Z\\)\\s*\\n\\s*${IMPRESO.source}`));
    assert.match(cierre, new RegExp(`^\\s*\\S+, \\d{2} de \\S+ de ${anio}\\s*$`, 'm'), 'the day with its year');
    assert.match(cierre, /Total ventas\s+\$1\.032,50/);

    await p.openAsOwner('balance', PIN);
    const balance = await imprimir(sel.tid('balance-imprimir'), 'balance');
    assert.match(balance, new RegExp(`Balance\\s*\\n\\s*${IMPRESO.source}`));
    assert.match(balance, new RegExp(`Hoy · \\d{2} de \\S+ de ${anio}`));

    const recibo = await imprimir(sel.tid('venta-recibo'), 'recibo');
    assert.match(recibo, new RegExp(`Recibo de compra\\s*\\n\\s*${IMPRESO.source}`));
    assert.match(recibo, /3x Brownie\s+\$7,50/);
    assert.match(recibo, /Forma de pago \(dividido\):/);
    assert.match(recibo, /· Efectivo \$:\s+\$32,50/);
    assert.match(recibo, /· Pago Móvil:\s+Bs 40\.000,00 \(\$1\.000,00\)/, 'a bolívar method in bolívares at the sale\'s rate');
    assert.match(recibo, /Tasa: Bs 40,00 \/ \$/);

    await p.click(sel.nav('encargos'));
    const tarjeta = (id) => `[data-testid="encargo"][data-id="${id}"]`;
    const [conResta, pagado] = await waitFor(async () => {
      const ids = await js('return [...document.querySelectorAll(\'[data-testid="encargo"]\')].map((e) => Number(e.dataset.id))');
      return ids.length === 2 ? ids.sort((a, b) => a - b) : null;
    }, 10000, 'the two orders');
    const nota = await imprimir(`${tarjeta(conResta)} ${sel.tid('encargo-imprimir')}`, 'nota');
    assert.match(nota, new RegExp(`Nota de encargo\\s*\\n\\s*${IMPRESO.source}`));
    assert.match(nota, /^\s*miércoles, 25 de septiembre de 2030( · 12:30 pm)?\s*$/m, 'the delivery date whole on its line');
    assert.match(nota, /Abono \d{2}\/\d{2}\/\d{2} · Pago Móvil\s+-\$300,00/, 'a deposit on one line');
    assert.match(nota, /Abono \d{2}\/\d{2}\/\d{2} · Efectivo \$\s+-\$50,00/);
    assert.match(nota, /RESTA\s+\$730,00/);
    assert.match(nota, /¡Gracias por su encargo!\s*$/m);

    // Paid in full: the plain-text mark, drawn in black like the rest.
    const pagada = await imprimir(`${tarjeta(pagado)} ${sel.tid('encargo-imprimir')}`, 'nota-pagada');
    assert.match(pagada, /Entrega: lunes, 07 de enero de 2030\s*$/m, 'a short date beside its label');
    assert.match(pagada, /✓ PAGADO COMPLETO/);
  });

  test('no pixel of any document is coloured, and there is ink on each', () => {
    assert.deepEqual(Object.keys(pdfs).sort(), ['balance', 'cierre', 'nota', 'nota-pagada', 'recibo']);
    for (const [nombre, pdf] of Object.entries(pdfs)) {
      const { color, oscuros } = contarTinta(pixeles(pdf));
      assert.equal(color, 0, `${nombre}: ${color} coloured pixels`);
      assert.ok(oscuros > 2000, `${nombre}: ${oscuros} dark pixels`);
    }
  });

  test('every amount ends in the one right-hand column, with its symbol', () => {
    const esperados = { cierre: 8, balance: 6, recibo: 7, nota: 6, 'nota-pagada': 3 };
    for (const [nombre, pdf] of Object.entries(pdfs)) {
      const bordes = bordesDeMontos(pdf);
      assert.ok(bordes.length >= esperados[nombre], `${nombre}: ${bordes.length} amounts`);
      const derecha = Math.max(...bordes.map((b) => b.xMax));
      for (const b of bordes) assert.ok(derecha - b.xMax < 1, `${nombre}: "${b.linea}" ends at ${b.xMax}, the column at ${derecha}`);
    }
  });
});
