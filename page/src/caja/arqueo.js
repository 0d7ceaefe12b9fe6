// The drawer's cash, counted on its own in each currency: what a shift should hold in dollars
// and in bolívares from its float, the cash its sales and deposits took in (change given
// subtracted, in the currency it was given), its cash returns and expenses, and the cash put in
// or taken out; and the difference from what was counted. Bolívar cash is counted at the cent:
// a part paid in bolívares holds its dollars times its sale's own rate.
import { alCentavo } from '../kit/format.js';
import { esRegistro, lista, numero, registros, texto } from '../readers/leer.js';
import { BS, USD, esEfectivo, monedaDe, nombreMetodo, PAY_KEYS } from '../pay/pay.js';
import { diferenciaTxt, enMoneda } from '../pay/montos.js';

export { diferenciaTxt, enMoneda };

export const MONEDAS = Object.freeze([USD, BS]);
const cero = () => ({ [USD]: 0, [BS]: 0 });

/** The parts of a payment: a split's parts, else the whole total under its method. */
export function partesDePago(r) {
  const pagos = lista(r?.pagos);
  if (pagos.length > 0) return pagos.map((p) => ({ m: texto(p.m), monto: numero(p.monto) }));
  return [{ m: texto(r?.method), monto: numero(r?.total) }];
}

/** A part's amount in its method's currency at the record's rate; bolívares at the cent. */
const enSuMoneda = (m, monto, tasa) => (monedaDe(m) === BS ? alCentavo(monto * numero(tasa)) : monto);

/**
 * The cash a sale (or deposit) left in the drawer, per currency. When the customer handed
 * over cash (`recibido` in dollars, `recibidoBs` in bolívares), the first cash part in that
 * currency counts what was handed over, and the change comes out of the currency it was given
 * in (`vuelto` dollars, `vueltoBs` bolívares).
 */
export function efectivoDeVenta(v) {
  const out = cero();
  if (!esRegistro(v)) return out;
  const entregado = numero(v.recibidoBs) > 0 ? { moneda: BS, monto: numero(v.recibidoBs) }
    : numero(v.recibido) > 0 ? { moneda: USD, monto: numero(v.recibido) } : null;
  let cubierto = false;
  for (const p of partesDePago(v)) {
    if (!esEfectivo(p.m)) continue;
    const moneda = monedaDe(p.m);
    if (entregado && !cubierto && moneda === entregado.moneda) {
      out[moneda] += entregado.monto;
      cubierto = true;
    } else {
      out[moneda] += enSuMoneda(p.m, p.monto, v.bcv);
    }
  }
  if (cubierto) {
    out[USD] -= numero(v.vuelto);
    out[BS] -= numero(v.vueltoBs);
  }
  return out;
}

/** The cash a return gave back, per currency: its sale's cash parts, at the sale's rate. */
export function efectivoDeDevolucion(d) {
  const out = cero();
  if (!esRegistro(d)) return out;
  for (const p of partesDePago(d)) if (esEfectivo(p.m)) out[monedaDe(p.m)] += enSuMoneda(p.m, p.monto, d.bcv);
  return out;
}

/** The cash an expense took from the drawer: paid "Efectivo $" or "Efectivo Bs" (at its rate). */
export function efectivoDeGasto(g) {
  const out = cero();
  if (!esRegistro(g) || !esEfectivo(g.method)) return out;
  out[monedaDe(g.method)] += enSuMoneda(g.method, numero(g.monto), g.bcv);
  return out;
}

const delTurno = (t) => (r) => esRegistro(r) && r.turno === t.id;
const esAbono = (v) => v.origen === 'Encargo';

/**
 * The report of shift `t` over the records it carries: per currency the float, cash sales,
 * cash deposits, cash returns, cash expenses, cash put in and taken out, and what is expected;
 * the takings per method that is not cash (to check against the bank and the card terminal),
 * with their bolívares at each sale's rate; and how many sales, deposits and returns it made.
 */
export function informeTurno(t, { ventas = [], devoluciones = [], gastos = [], movimientos = [] } = {}) {
  const es = delTurno(t);
  const linea = (moneda) => ({ fondo: numero(t?.fondo?.[moneda]), ventas: 0, abonos: 0, devoluciones: 0, gastos: 0, entradas: 0, salidas: 0 });
  const monedas = { [USD]: linea(USD), [BS]: linea(BS) };
  const otros = new Map();
  let nVentas = 0;
  let nAbonos = 0;
  let nDevoluciones = 0;
  for (const v of registros(ventas)) {
    if (!es(v)) continue;
    if (esAbono(v)) nAbonos += 1;
    else nVentas += 1;
    const e = efectivoDeVenta(v);
    for (const m of MONEDAS) monedas[m][esAbono(v) ? 'abonos' : 'ventas'] += e[m];
    for (const p of partesDePago(v)) {
      if (esEfectivo(p.m)) continue;
      const o = otros.get(p.m) ?? { m: p.m, name: nombreMetodo(p.m, '—'), monto: 0, bs: 0 };
      o.monto += p.monto;
      o.bs += alCentavo(p.monto * numero(v.bcv));
      otros.set(p.m, o);
    }
  }
  for (const d of registros(devoluciones)) {
    if (!es(d)) continue;
    nDevoluciones += 1;
    const e = efectivoDeDevolucion(d);
    for (const m of MONEDAS) monedas[m].devoluciones += e[m];
  }
  for (const g of registros(gastos)) {
    if (!es(g)) continue;
    const e = efectivoDeGasto(g);
    for (const m of MONEDAS) monedas[m].gastos += e[m];
  }
  for (const mv of registros(movimientos)) {
    if (!es(mv) || !MONEDAS.includes(mv.moneda)) continue;
    monedas[mv.moneda][mv.tipo === 'entrada' ? 'entradas' : 'salidas'] += numero(mv.monto);
  }
  for (const m of MONEDAS) {
    const l = monedas[m];
    l.esperado = alCentavo(l.fondo + l.ventas + l.abonos - l.devoluciones - l.gastos + l.entradas - l.salidas);
  }
  const orden = (x) => (PAY_KEYS.includes(x.m) ? PAY_KEYS.indexOf(x.m) : PAY_KEYS.length);
  return { monedas, otros: [...otros.values()].sort((a, b) => orden(a) - orden(b)), nVentas, nAbonos, nDevoluciones };
}

/** Counted less expected, at the cent: above 0 a surplus, below a shortage. */
export const diferenciaDe = (contado, esperado) => alCentavo(numero(contado) - numero(esperado));

/** The differences of a count { usd, bs } against a report. */
export const diferencias = (contado, informe) =>
  Object.fromEntries(MONEDAS.map((m) => [m, diferenciaDe(contado?.[m], informe?.monedas?.[m]?.esperado)]));

/**
 * The shifts closed in [desde, hasta) as the day's closing sums them: how many, and their
 * differences added per currency. Null when none was closed then.
 */
export function turnosDelDia(turnos, desde, hasta = Infinity) {
  let n = 0;
  const dif = { [USD]: 0, [BS]: 0 };
  for (const t of registros(turnos)) {
    const ts = numero(t.cierreTs);
    if (t.estado !== 'cerrado' || !(ts >= desde && ts < hasta)) continue;
    n += 1;
    for (const m of MONEDAS) dif[m] += numero(t.diferencia?.[m]);
  }
  return n === 0 ? null : { n, [USD]: alCentavo(dif[USD]), [BS]: alCentavo(dif[BS]) };
}
