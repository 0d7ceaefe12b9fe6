// Local dates: the test zone has clock changes and lies west of UTC.
process.env.TZ = 'America/New_York';

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cabecera, diaMesTxt, docBalance, docCierre, docEncargo, docVenta, fechaHoraTxt, fechaLargaTxt, rf, docTurno } from './recibos.js';

const TS = new Date(2026, 0, 5, 9, 7).getTime();
const IMPRESO = new Date(2026, 11, 15, 16, 30).getTime();

// Letters of the monospace face (0.6 em wide) that fit the roll's 72 mm inside its margins.
const letrasPorLinea = (px) => Math.floor(((72 / 25.4) * 96) / (0.6 * px));
const LETRAS_12 = letrasPorLinea(12);
const comoTexto = (t) => (Array.isArray(t) ? t.join(' ') : t);

test('the header: "ZUMI" without a name, and only the profile fields present', () => {
  const casos = [
    ['', {}, { nombre: 'ZUMI', rif: '', dir: '', contacto: '' }],
    ['  ', null, { nombre: 'ZUMI', rif: '', dir: '', contacto: '' }],
    ['Dulce Ana', { rif: 'J-123', dir: 'Av. 1', tel: '0414', ig: '' },
      { nombre: 'Dulce Ana', rif: 'RIF: J-123', dir: 'Av. 1', contacto: '0414' }],
    ['Dulce Ana', { tel: '', ig: 'dulceana' }, { nombre: 'Dulce Ana', rif: '', dir: '', contacto: 'IG: dulceana' }],
    ['Dulce Ana', { tel: '0414', ig: 'dulceana' }, { nombre: 'Dulce Ana', rif: '', dir: '', contacto: '0414 · IG: dulceana' }],
    [7, { rif: {}, tel: 5 }, { nombre: '7', rif: '', dir: '', contacto: '5' }],
  ];
  for (const [negocio, perfil, esperado] of casos) {
    const { logo, ...resto } = cabecera(negocio, perfil, IMPRESO);
    assert.deepEqual(resto, { ...esperado, impreso: 'Impreso: 15/12/2026 · 16:30' }, JSON.stringify([negocio, perfil]));
    assert.equal(logo, '');
  }
  assert.equal(cabecera('', { logo: 'data:image/png;base64,AA' }).logo, 'data:image/png;base64,AA');
  assert.equal(cabecera('', { logo: 'javascript:alert(1)' }).logo, '', 'only an image data address is a logo');
});

test('rf writes amounts like fmt and a missing amount as 0,00', () => {
  const casos = [[5678.9, '5.678,90'], [undefined, '0,00'], ['abc', '0,00'], [-12, '-12,00'], ['3.5', '3,50']];
  for (const [n, t] of casos) assert.equal(rf(n), t, String(n));
});

test('dates and times of the receipts', () => {
  assert.equal(fechaHoraTxt(TS), '5/1/2026 · 09:07');
  assert.equal(fechaHoraTxt(undefined, TS), '5/1/2026 · 09:07', 'now when missing');
  assert.equal(fechaHoraTxt('x', TS), '5/1/2026 · 09:07');
  assert.equal(fechaHoraTxt(new Date(2025, 10, 2, 23, 30).getTime()), '2/11/2025 · 23:30');
  assert.equal(fechaLargaTxt('2026-01-05'), 'lunes, 05 de enero de 2026');
  assert.equal(fechaLargaTxt('2025-03-09'), 'domingo, 09 de marzo de 2025');
  assert.equal(fechaLargaTxt('mañana'), 'mañana');
  const casos = [
    [new Date(2026, 0, 2, 10).getTime(), '02/01/26'],
    [new Date(2009, 11, 31, 23, 59).getTime(), '31/12/09'],
    [new Date(2100, 5, 7).getTime(), '07/06/00'],
    [undefined, ''], ['1767366000000', ''], [NaN, ''], [8.64e15 + 1, ''],
  ];
  for (const [ts, t] of casos) assert.equal(diaMesTxt(ts), t, String(ts));
});

test('every document says under its title when it was printed, with the year', () => {
  assert.equal(cabecera('Dulce Ana', {}, new Date(2027, 0, 1, 0, 5).getTime()).impreso, 'Impreso: 1/1/2027 · 00:05');
  const antes = Date.now();
  const { impreso } = cabecera('', null);
  assert.match(impreso, new RegExp(`^Impreso: \\d{1,2}/\\d{1,2}/${new Date(antes).getFullYear()} · \\d{2}:\\d{2}$`), 'now by default');
});

const VENTA = {
  origen: 'Tienda', ts: TS, nro: '00042', ivaPct: 16, bcv: 40,
  items: [{ qty: 2, name: 'Brownie', price: 2 }, { qty: 1, name: 'Torta', price: 5674.9 }, { qty: 1, name: 'Sin precio' }],
  subtotal: 5678.9, descuento: 0, iva: 0, empaque: 0, total: 5678.9, method: 'pm', pagos: null,
};

test('the sale receipt of a plain sale prints only Subtotal, TOTAL and En bolívares', () => {
  const d = docVenta(VENTA);
  assert.deepEqual(d.encabezado, ['5/1/2026 · 09:07']);
  assert.equal(d.origen, 'Tienda · Venta #00042');
  assert.deepEqual(d.items.map((f) => [f.l, f.r]), [['2x Brownie', '$4,00'], ['1x Torta', '$5.674,90'], ['1x Sin precio', '$0,00']]);
  assert.deepEqual(d.cifras.map((f) => [f.l, f.r]), [['Subtotal', '$5.678,90']]);
  assert.deepEqual([d.total.l, d.total.r], ['TOTAL', '$5.678,90']);
  assert.deepEqual([d.bolivares.l, d.bolivares.r], ['En bolívares', 'Bs 227.156,00']);
  assert.deepEqual(d.pago, { dividido: false, metodo: 'Pago Móvil' });
});

test('the sale receipt: optional figures, rates and payments', () => {
  const casos = [
    ['discount, IVA and packaging', { descuento: 2, iva: 1.28, empaque: 0.5, subtotal: 10, total: 9.78, ivaPct: 16 },
      (d) => assert.deepEqual(d.cifras.map((f) => `${f.l} ${f.r}`),
        ['Subtotal $10,00', 'Descuento -$2,00', 'IVA (16,00%) $1,28', 'Caja/Empaque $0,50'])],
    ['split payment', { method: 'mixto', pagos: [{ m: 'efectivo', monto: 4 }, { m: 'pm', monto: 6 }] },
      (d) => assert.deepEqual(d.pago, { dividido: true, partes: [{ l: '· Efectivo $:', r: '$4,00' }, { l: '· Pago Móvil:', r: 'Bs 240,00 ($6,00)' }] })],
    ['the rate it was worked at', { bcv: 92.47 }, (d) => assert.equal(d.tasa, 'Tasa: Bs 92,47 / $')],
    ['no rate kept, none printed', { bcv: 0 }, (d) => assert.equal(d.tasa, '')],
    ['its number in its series', { etiqueta: 'Abono #000031', nro: '000031', origen: 'Encargo' },
      (d) => assert.equal(d.origen, 'Encargo · Abono #000031')],
    ['bolívares handed over, change in dollars', { method: 'efectivoBs', recibidoBs: 1000, vuelto: 4.5 },
      (d) => assert.deepEqual(d.efectivo.map((f) => `${f.l} ${f.r}`), ['Recibido Bs 1.000,00', 'Vuelto $4,50'])],
    ['dollars handed over, change in bolívares', { method: 'efectivo', recibido: 20, vueltoBs: 707.4 },
      (d) => assert.deepEqual(d.efectivo.map((f) => `${f.l} ${f.r}`), ['Recibido $20,00', 'Vuelto Bs 707,40'])],
    ['unknown key', { method: 'cripto' }, (d) => assert.equal(d.pago.metodo, 'cripto')],
    ['no method', { method: undefined }, (d) => assert.equal(d.pago.metodo, '—')],
    ['empty split list', { pagos: [], method: 'zelle' }, (d) => assert.equal(d.pago.metodo, 'Zelle')],
    ['no rate counts as 1', { bcv: 0, total: 10 }, (d) => assert.equal(d.bolivares.r, 'Bs 10,00')],
    ['no number', { nro: undefined, origen: 'Delivery' }, (d) => assert.equal(d.origen, 'Delivery')],
    ['damaged record', { items: 'x', total: 'abc', subtotal: null, ts: null },
      (d) => {
        assert.deepEqual(d.items, []);
        assert.equal(d.total.r, '$0,00');
        assert.equal(d.cifras[0].r, '$0,00');
      }],
  ];
  for (const [caso, cambios, revisar] of casos) {
    try {
      revisar(docVenta({ ...VENTA, ...cambios }, TS));
    } catch (e) {
      e.message = `${caso}: ${e.message}`;
      throw e;
    }
  }
});

const CIERRE = { fecha: 'lunes 5 de enero', nComandas: 7, tVentas: 120, tSub: 110, tIva: 0, tCogs: 40, tDevol: 0, gFunc: 10,
  neta: 70, porMetodo: [{ name: 'Pago Móvil', monto: 80 }, { name: 'Efectivo $', monto: 40 }], tServ: 0 };

test('the daily closing always prints "IVA cobrado" and returns only when there were any', () => {
  const d = docCierre(CIERRE);
  assert.deepEqual(d.encabezado, ['lunes 5 de enero', 'Ventas del día: 7'], 'a day without its key prints as it came');
  assert.deepEqual(d.arriba.map((f) => `${f.l} ${f.r}`), ['Total ventas $120,00', 'Subtotal $110,00', 'IVA cobrado $0,00']);
  assert.equal(d.arriba[0].b, true);
  assert.deepEqual(d.abajo.map((f) => f.l), ['- Costo de mercancía', '- Gastos de func.']);
  assert.deepEqual(docCierre({ ...CIERRE, tDevol: 5 }).abajo.map((f) => f.l),
    ['- Costo de mercancía', 'Devoluciones (no cuentan)', '- Gastos de func.']);
  assert.deepEqual([d.resultado.l, d.resultado.r, d.resultado.big], ['Ganancia neta', '$70,00', true]);
  assert.deepEqual(d.porMetodo.map((f) => `${f.l} ${f.r}`), ['Pago Móvil $80,00', 'Efectivo $ $40,00']);
  assert.deepEqual(docCierre({ ...CIERRE, porMetodo: null }).porMetodo, []);
});

test('the balance prints expenses and returns only when above 0, and a loss with its sign', () => {
  const d = docBalance({ periodo: 'Hoy', count: 3, total: 30, costo: 12, gastos: 0, devol: 0, ganancia: -5.5, porMetodo: [] });
  assert.equal(d.periodo, 'Hoy');
  assert.deepEqual(d.encabezado, ['Ventas: 3']);
  assert.deepEqual(d.cifras.map((f) => `${f.l} ${f.r}`), ['Ventas $30,00', 'Costo de mercancía $12,00']);
  assert.equal(d.resultado.r, '-$5,50');
  const con = docBalance({ periodo: 'Este mes', count: 0, total: 0, costo: 0, gastos: 20, devol: 3, ganancia: 0 });
  assert.deepEqual(con.cifras.map((f) => f.l), ['Ventas', 'Costo de mercancía', 'Gastos', 'Devoluciones (no cuentan)']);
});

const ENCARGO = {
  cliente: 'María', tel: '0414-1234567', desc: 'Torta de fresas, 2 pisos', fechaEntrega: '2026-01-05', horaEntrega: '15:05',
  porciones: 20, precio: 80, nro: '00077', bcv: 40,
  pagos: [{ ts: new Date(2026, 0, 2, 10).getTime(), monto: 30, method: 'pm' }, { ts: new Date(2026, 0, 3, 10).getTime(), monto: 10, method: 'x' }],
  resta: 40,
};

test('the order note with a balance due', () => {
  const d = docEncargo(ENCARGO);
  assert.equal(d.nota, 'Nota #00077');
  assert.deepEqual(d.detalles.map((f) => `${f.l} ${comoTexto(f.r)}`), [
    'Cliente: María', 'Teléfono: 0414-1234567', 'Entrega: lunes, 05 de enero de 2026 · 3:05 pm', 'Porciones: 20 personas',
  ]);
  assert.equal(d.desc, 'Torta de fresas, 2 pisos');
  assert.equal(d.precio.r, '$80,00');
  assert.deepEqual(d.abonos.map((f) => `${comoTexto(f.l)} ${f.r}`), ['Abono 02/01/26 · Pago Móvil -$30,00', 'Abono 03/01/26 · x -$10,00']);
  assert.equal(d.abonado.r, '$40,00');
  assert.deepEqual([d.resta.l, d.resta.r, d.restaBs], ['RESTA', '$40,00', 'Resta Bs 1.600,00']);
});

test('the order note paid in full, without phone, time, portions, payments or rate', () => {
  const casos = [
    ['paid in full', { resta: 0 }, (d) => assert.deepEqual([d.resta, d.restaBs], [null, ''])],
    ['no rate', { bcv: 0 }, (d) => assert.deepEqual([d.resta.r, d.restaBs], ['$40,00', ''])],
    ['no payments', { pagos: undefined }, (d) => assert.deepEqual([d.abonos, d.abonado.r], [[], '$0,00'])],
    ['no phone, time or portions', { tel: '', horaEntrega: '', porciones: 0, nro: '' },
      (d) => {
        assert.deepEqual(d.detalles.map((f) => f.l), ['Cliente:', 'Entrega:']);
        assert.deepEqual(d.detalles[1].r, ['lunes, 05 de enero de 2026']);
        assert.equal(d.nota, '');
      }],
  ];
  for (const [caso, cambios, revisar] of casos) {
    try {
      revisar(docEncargo({ ...ENCARGO, ...cambios }));
    } catch (e) {
      e.message = `${caso}: ${e.message}`;
      throw e;
    }
  }
});

test('a sale that kept the cash handed over prints "Recibido" and "Vuelto"; one without prints as always', () => {
  const casos = [
    [{}, []],
    [{ recibido: 20, vuelto: 7.65 }, [['Recibido', '$20,00'], ['Vuelto', '$7,65']]],
    [{ recibido: 12.35, vuelto: 0 }, [['Recibido', '$12,35'], ['Vuelto', '$0,00']]],
    [{ recibido: 20 }, []],
    [{ vuelto: 7.65 }, []],
    [{ recibido: '20', vuelto: '7,65' }, []],
    [{ recibido: 0, vuelto: 0 }, []],
    [{ recibido: 20, vuelto: -1 }, []],
    [{ recibido: NaN, vuelto: 1 }, []],
  ];
  for (const [campos, lineas] of casos) {
    const d = docVenta({ ...VENTA, method: 'efectivo', ...campos });
    assert.deepEqual(d.efectivo.map((f) => [f.l, f.r]), lineas, JSON.stringify(campos));
    assert.deepEqual(d.pago, { dividido: false, metodo: 'Efectivo $' }, 'the payment line stays');
  }
});

test('a returned sale\'s receipt says DEVUELTA; only a true mark counts', () => {
  const casos = [[true, true], [undefined, false], [false, false], ['true', false], [1, false]];
  for (const [marca, devuelta] of casos) {
    const d = docVenta({ ...VENTA, devuelta: marca });
    assert.equal(d.devuelta, devuelta, String(marca));
    assert.equal(d.origen, 'Tienda · Venta #00042', 'the number line stays as it is');
  }
});

// Every figure line of a document, wherever the document keeps it (the order note's details
// are text lines, not figures).
function filasDe(d) {
  const filas = [];
  const visitar = (v) => {
    if (Array.isArray(v)) v.forEach(visitar);
    else if (v && typeof v === 'object' && 'l' in v && 'r' in v) filas.push(v);
    else if (v && typeof v === 'object') Object.entries(v).forEach(([k, x]) => k !== 'detalles' && visitar(x));
  };
  visitar(d);
  return filas;
}

const CON_TODO = {
  venta: docVenta({ ...VENTA, descuento: 2, iva: 1.28, empaque: 0.5, method: 'mixto', recibido: 20, vuelto: 1.5,
    pagos: [{ m: 'efectivo', monto: 1000 }, { m: 'pdv', monto: 4678.9 }] }, TS),
  cierre: docCierre({ ...CIERRE, tDevol: 5, neta: -3.5 }),
  balance: docBalance({ periodo: 'Hoy', count: 3, total: 30, costo: 12, gastos: 4, devol: 3, ganancia: -5.5,
    porMetodo: [{ name: 'Zelle', monto: 30 }] }),
  encargo: docEncargo(ENCARGO),
};

test('every amount stands in the right-hand column, with its "$" and one minus before it', () => {
  const DINERO = /^-?\$\d{1,3}(\.\d{3})*,\d{2}$/;
  for (const [doc, d] of Object.entries(CON_TODO)) {
    const filas = filasDe(d);
    assert.ok(filas.length >= 4, doc);
    for (const f of filas) {
      const enBs = doc === 'venta' && f.l === 'En bolívares';
      // A part paid in a bolívar method reads in bolívares, its dollars beside.
      const parteBs = doc === 'venta' && f.l === '· Punto de venta:';
      const formato = enBs ? /^Bs \d{1,3}(\.\d{3})*,\d{2}$/ : parteBs ? /^Bs \d{1,3}(\.\d{3})*,\d{2} \(\$\d{1,3}(\.\d{3})*,\d{2}\)$/ : DINERO;
      assert.match(f.r, formato, `${doc}: ${comoTexto(f.l)}`);
    }
  }
  // The split parts and the items are figure lines like the totals.
  assert.deepEqual(CON_TODO.venta.pago.partes.map((f) => f.r), ['$1.000,00', 'Bs 187.156,00 ($4.678,90)']);
  assert.deepEqual(CON_TODO.venta.items.map((f) => f.r), ['$4,00', '$5.674,90', '$0,00']);
});

test('the closing names its day with the year, from the day key that goes with its figures', () => {
  const casos = [
    [{ fecha: 'martes, 15 de diciembre', dia: 'Tue Dec 15 2026' }, 'martes, 15 de diciembre de 2026'],
    [{ fecha: 'jueves, 31 de diciembre', dia: 'Thu Dec 31 2026' }, 'jueves, 31 de diciembre de 2026'],
    [{ fecha: 'martes, 15 de diciembre de 2026', dia: 'Tue Dec 15 2026' }, 'martes, 15 de diciembre de 2026'],
    [{ fecha: '', dia: 'Tue Dec 15 2026' }, '2026'],
    [{ fecha: 'martes, 15 de diciembre' }, 'martes, 15 de diciembre'],
    [{ fecha: 'martes, 15 de diciembre', dia: 'roto' }, 'martes, 15 de diciembre'],
    [{ fecha: 'martes, 15 de diciembre', dia: 2026 }, 'martes, 15 de diciembre'],
  ];
  for (const [campos, fecha] of casos) assert.equal(docCierre({ ...CIERRE, ...campos }).encabezado[0], fecha, JSON.stringify(campos));
});

test('what fits one line of the roll is not wrapped', () => {
  // The longest delivery date stands whole on a line; a short one beside its label.
  const largas = ['2026-09-30', '2026-09-16', '2027-09-29', '2026-01-05'].map((f) => docEncargo({ ...ENCARGO, fechaEntrega: f }));
  for (const d of largas) {
    const [fecha, hora] = d.detalles.find((f) => f.l === 'Entrega:').r;
    assert.ok(fecha.length <= LETRAS_12, `"${fecha}" on one line`);
    assert.ok(hora.length <= LETRAS_12, hora);
  }
  assert.equal(largas[0].detalles.find((f) => f.l === 'Entrega:').r[0], 'miércoles, 30 de septiembre de 2026');
  assert.ok(`Entrega: ${largas[3].detalles.find((f) => f.l === 'Entrega:').r[0]}`.length <= LETRAS_12, 'a short date beside its label');

  // A deposit by the usual methods, with its date, method and amount, on one line.
  for (const method of ['pm', 'zelle', 'binance', 'efectivo']) {
    const [f] = docEncargo({ ...ENCARGO, pagos: [{ ts: new Date(2026, 11, 31).getTime(), monto: 250, method }] }).abonos;
    const linea = `${comoTexto(f.l)} ${f.r}`;
    assert.ok(linea.length <= LETRAS_12, `"${linea}" is ${linea.length} letters`);
  }

  // The figure lines of the closing and the balance, with four-figure amounts.
  for (const d of [docCierre({ ...CIERRE, tDevol: 1234.56, tCogs: 1234.56 }), docBalance({ devol: 1234.56, gastos: 1234.56, total: 9999.99 })]) {
    for (const f of filasDe(d)) {
      const linea = `${f.l} ${f.r}`;
      assert.ok(linea.length <= letrasPorLinea(f.big ? 14 : 12), `"${linea}"`);
    }
  }
});

test('a shift\'s report: each currency on its own, short in the danger mark, the other methods at their rates', () => {
  const t = {
    nombre: 'Ana', ts: TS, cierreTs: TS + 3600000, fondo: { usd: 20, bs: 500 }, contado: { usd: 18, bs: 869.88 }, diferencia: { usd: -1, bs: 0 },
    informe: {
      monedas: {
        usd: { fondo: 20, ventas: 14, abonos: 0, devoluciones: 10, gastos: 0, entradas: 0, salidas: 5, esperado: 19 },
        bs: { fondo: 500, ventas: 369.88, abonos: 0, devoluciones: 0, gastos: 0, entradas: 0, salidas: 0, esperado: 869.88 },
      },
      otros: [{ m: 'pm', name: 'Pago Móvil', monto: 6, bs: 554.82 }, { m: 'zelle', name: 'Zelle', monto: 8, bs: 739.76 }],
      nVentas: 3, nAbonos: 0, nDevoluciones: 1,
    },
  };
  const d = docTurno(t, TS);
  assert.equal(d.encabezado[0], 'Cajero: Ana');
  assert.match(d.encabezado[2], /^Cerró: Ana · /);
  const [usd, bs] = d.monedas;
  assert.deepEqual(usd.filas.map((f) => `${f.l} ${f.r}`), ['Fondo inicial $20,00', '+ Ventas en efectivo $14,00', '+ Abonos en efectivo $0,00',
    '- Devoluciones $10,00', '- Gastos $0,00', '+ Entradas $0,00', '- Salidas $5,00']);
  assert.deepEqual([usd.esperado.r, usd.contado.r, usd.diferencia.r, usd.diferencia.falta], ['$19,00', '$18,00', 'Faltante $1,00', true]);
  assert.deepEqual([bs.esperado.r, bs.diferencia.r, bs.diferencia.falta], ['Bs 869,88', 'Sin diferencia', false]);
  assert.deepEqual(d.otros.map((f) => `${f.l} ${f.r}`), ['Pago Móvil Bs 554,82 ($6,00)', 'Zelle $8,00']);
  assert.deepEqual(d.conteo, ['Ventas: 3 ·', 'Abonos: 0 ·', 'Devoluciones: 1']);
  // A damaged record prints its frame with zeros, never "NaN".
  const roto = docTurno({ informe: 'x', contado: null, fondo: { usd: 'a' } }, TS);
  assert.deepEqual(roto.monedas.map((m) => m.diferencia.r), ['Sin diferencia', 'Sin diferencia']);
  assert.equal(roto.encabezado.length, 2, 'no closing time: still open');
  assert.doesNotMatch(JSON.stringify(roto), /NaN|undefined/);
});
