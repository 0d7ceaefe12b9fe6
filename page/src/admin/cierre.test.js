import { test } from 'node:test';
import assert from 'node:assert/strict';
import { datosZ, crearCierre, guardarCierre, cierreDelDia, diaKey, fechaCierre, ultimoCierreTxt, MAX_CIERRES } from './cierre.js';

const AHORA = new Date(2026, 11, 14, 18, 30).getTime(); // Monday 14 December 2026, 18:30 local
const hoy = (h, mi = 0) => new Date(2026, 11, 14, h, mi).getTime();
const AYER_2359 = new Date(2026, 11, 13, 23, 59, 59, 999).getTime();

test('day key in English and date in Spanish, local time', () => {
  for (const [ts, dia, fecha] of [
    [AHORA, 'Mon Dec 14 2026', 'lunes, 14 de diciembre'],
    [new Date(2026, 11, 1, 0, 0).getTime(), 'Tue Dec 01 2026', 'martes, 01 de diciembre'],
    [new Date(2027, 0, 3, 23, 59).getTime(), 'Sun Jan 03 2027', 'domingo, 03 de enero'],
    [new Date(2026, 8, 9, 12).getTime(), 'Wed Sep 09 2026', 'miércoles, 09 de septiembre'],
  ]) {
    assert.equal(diaKey(ts), dia);
    assert.equal(fechaCierre(ts), fecha);
  }
});

test('the figures of the day', () => {
  const ventas = [
    // A split sale with a discount and IVA.
    { id: 1, ts: hoy(17), total: 20, subtotal: 22, iva: 1.5, cost: 8, method: 'mixto', pagos: [{ m: 'efectivo', monto: 5 }, { m: 'pm', monto: 15 }] },
    // A deposit of an order: subtotal equal to its amount, IVA 0.
    { id: 2, ts: hoy(12), total: 10, subtotal: 10, iva: 0, cost: 4, method: 'zelle', origen: 'Encargo' },
    // Made and returned today: out of the sales, in the returns through its return record.
    { id: 3, ts: hoy(11), total: 7, subtotal: 7, cost: 3, method: 'pm', devuelta: true, devueltaTs: hoy(13) },
    // An older sale without subtotal nor cost, and a method not in the table.
    { id: 4, ts: hoy(0), total: 3, method: 'cripto' },
    { id: 5, ts: AYER_2359, total: 100, cost: 50, method: 'efectivo' },
    null,
    'x',
  ];
  const gastos = [{ ts: hoy(9), monto: 2.5 }, { ts: AYER_2359, monto: 40 }, { ts: hoy(10), monto: 'x' }];
  const devoluciones = [{ ts: hoy(13), total: 7 }, { ts: hoy(14), total: 12 }, { ts: AYER_2359, total: 9 }];
  assert.deepEqual(datosZ(ventas, gastos, devoluciones, AHORA), {
    fecha: 'lunes, 14 de diciembre',
    dia: 'Mon Dec 14 2026',
    tVentas: 33,
    tSub: 35,
    tIva: 1.5,
    tServ: 0,
    tCogs: 12,
    tDevol: 19,
    gFunc: 2.5,
    neta: 33 - 12 - 2.5,
    nComandas: 3,
    porMetodo: [
      { m: 'efectivo', name: 'Efectivo $', monto: 5 },
      { m: 'pm', name: 'Pago Móvil', monto: 15 },
      { m: 'zelle', name: 'Zelle', monto: 10 },
      { m: 'cripto', name: 'cripto', monto: 3 },
    ],
  });
});

test('a day without sales, and lists of the wrong shape, give zero figures', () => {
  for (const roto of [[], null, 'abc', 42, {}]) {
    const z = datosZ(roto, roto, roto, AHORA);
    assert.deepEqual(
      { ...z, fecha: undefined, dia: undefined },
      { fecha: undefined, dia: undefined, tVentas: 0, tSub: 0, tIva: 0, tServ: 0, tCogs: 0, tDevol: 0, gFunc: 0, neta: 0, nComandas: 0, porMetodo: [] },
    );
  }
});

test('a closing replaces the one of its day and the list keeps at most 90', () => {
  const z = datosZ([{ ts: hoy(10), total: 5, cost: 2, method: 'pm' }], [], [], AHORA);
  const primero = crearCierre(z, hoy(15));
  assert.deepEqual(primero, { id: hoy(15), ts: hoy(15), dia: 'Mon Dec 14 2026', ...z });

  const viejos = Array.from({ length: MAX_CIERRES }, (_, i) => ({ id: i, dia: `dia ${i}`, neta: i }));
  let lista = guardarCierre(primero)(viejos);
  assert.equal(lista.length, 90);
  assert.equal(lista[0], primero);
  assert.equal(lista.at(-1).dia, 'dia 88', 'the oldest went');

  const segundo = crearCierre({ ...z, neta: 99 }, AHORA);
  lista = guardarCierre(segundo)(lista);
  assert.equal(lista.length, 90);
  assert.deepEqual(lista.filter((c) => c.dia === 'Mon Dec 14 2026'), [segundo]);
  assert.equal(lista[1].dia, 'dia 0');

  assert.deepEqual(guardarCierre(primero)('roto'), [primero]);
  assert.deepEqual(guardarCierre(primero)([null, 5, { dia: 'Sun Dec 13 2026' }]), [primero, { dia: 'Sun Dec 13 2026' }]);
});

test('the closing of today and its line', () => {
  const c = { id: AHORA, ts: hoy(9, 5), dia: diaKey(AHORA), neta: 1234.5 };
  assert.equal(cierreDelDia([{ dia: 'Sun Dec 13 2026' }, c], diaKey(AHORA)), c);
  assert.equal(cierreDelDia([{ dia: 'Sun Dec 13 2026' }], diaKey(AHORA)), null);
  assert.equal(cierreDelDia('roto', diaKey(AHORA)), null);
  assert.equal(ultimoCierreTxt(c), '✓ Último cierre de hoy: 09:05 · neta $1.234,50. Puedes volver a cerrarlo y se actualiza.');
});

test('past closings: the days still open, yesterday after midnight, and the stored list by day', async () => {
  const { diasCerrables, datosDelDia, cierresPorDia } = await import('./cierre.js');
  const t = (...a) => new Date(...a).getTime();
  const trasMedianoche = t(2026, 11, 15, 0, 5);
  const cierres = [{ dia: diaKey(t(2026, 11, 13)), neta: 1 }, { dia: diaKey(t(2026, 11, 1)), neta: 2 }];
  const dias = diasCerrables(cierres, trasMedianoche);
  assert.deepEqual(dias.map((d) => d.label), [
    'Hoy · martes, 15 de diciembre', 'Ayer · lunes, 14 de diciembre', 'sábado, 12 de diciembre', 'viernes, 11 de diciembre',
    'jueves, 10 de diciembre', 'miércoles, 09 de diciembre',
  ]);
  // Today stays closable once closed; it is the one day that can be closed again.
  assert.equal(diasCerrables([{ dia: diaKey(trasMedianoche) }], trasMedianoche)[0].dia, diaKey(trasMedianoche));

  const ayer = dias[1];
  const ventas = [
    { ts: t(2026, 11, 15, 0, 1), total: 100, cost: 10, method: 'zelle' },
    { ts: t(2026, 11, 14, 23, 59), total: 20, cost: 5, method: 'pm' },
    { ts: t(2026, 11, 14, 9), total: 8, method: 'pm', devuelta: true },
    { ts: t(2026, 11, 13, 23, 59), total: 500, method: 'pm' },
  ];
  const gastos = [{ ts: t(2026, 11, 14, 12), monto: 3 }, { ts: t(2026, 11, 15, 0, 2), monto: 50 }];
  const devoluciones = [{ ts: t(2026, 11, 14, 10), total: 8 }, { ts: t(2026, 11, 15, 0, 3), total: 99 }];
  const z = datosDelDia(ventas, gastos, devoluciones, ayer);
  assert.deepEqual([z.fecha, z.tVentas, z.tCogs, z.gFunc, z.tDevol, z.neta, z.nComandas], ['lunes, 14 de diciembre', 20, 5, 3, 8, 12, 1]);
  const c = crearCierre(z, trasMedianoche, ayer.inicio);
  assert.equal(c.dia, diaKey(ayer.inicio));
  assert.equal(c.ts, trasMedianoche);
  // Closing yesterday after today leaves both, listed by day, newest first.
  const hoy = crearCierre(datosDelDia(ventas, gastos, devoluciones, dias[0]), trasMedianoche - 1);
  const lista = guardarCierre(c)(guardarCierre(hoy)(cierres));
  assert.deepEqual(cierresPorDia(lista).map((x) => x.dia), [hoy.dia, c.dia, cierres[0].dia, cierres[1].dia]);
  assert.deepEqual(cierresPorDia([null, { dia: 'x' }, { dia: diaKey(ayer.inicio) }]).map((x) => x.dia), [diaKey(ayer.inicio), 'x']);
});
