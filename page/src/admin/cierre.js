// The daily closing ("Z"): the figures of today, the closing record made from them, and the
// stored list of closings (one per day, newest first, at most 90).
import { listaPorMetodo, sumarPorMetodo } from '../finance/balance.js';
import { inicioDia, diaDeMes, horaMinuto } from '../finance/fechas.js';
import { registros, numero, devuelta } from '../readers/leer.js';
import { alCentavo, fmt, usd } from '../kit/format.js';
import { turnosDelDia } from '../caja/arqueo.js';

export const MAX_CIERRES = 90;

const DIAS = ['domingo', 'lunes', 'martes', 'miércoles', 'jueves', 'viernes', 'sábado'];

const tieneValor = (v) => v !== undefined && v !== null;

/**
 * The counted sales from `desde` on (not returned), in one pass: what was charged, the
 * subtotals, IVA, cost, how many, and the takings by method in the order first met.
 */
export function ventasDesde(ventasIn, desde, hasta = Infinity) {
  const porMetodo = new Map();
  const bolivares = new Map();
  let tVentas = 0;
  let tSub = 0;
  let tIva = 0;
  let tCogs = 0;
  let nComandas = 0;
  for (const v of registros(ventasIn)) {
    const ts = numero(v.ts);
    if (!(ts >= desde && ts < hasta) || devuelta(v)) continue;
    const total = numero(v.total);
    tVentas += total;
    tSub += tieneValor(v.subtotal) ? numero(v.subtotal) : total;
    tIva += numero(v.iva);
    tCogs += numero(v.cost);
    nComandas += 1;
    sumarPorMetodo(porMetodo, v, bolivares);
  }
  return {
    tVentas,
    tSub,
    tIva,
    tCogs,
    nComandas,
    porMetodo: listaPorMetodo(porMetodo, bolivares),
  };
}

const sumaDesde = (lista, campo, desde, hasta = Infinity) => {
  let s = 0;
  for (const r of registros(lista)) {
    const ts = numero(r.ts);
    if (ts >= desde && ts < hasta) s += numero(r[campo]);
  }
  return s;
};

/** Day key of a closing: "Mon Dec 14 2026" (local date). */
export const diaKey = (now) => new Date(now).toDateString();

/** "lunes, 14 de diciembre" (local date, no year). */
export const fechaCierre = (now) => `${DIAS[new Date(now).getDay()]}, ${diaDeMes(now)}`;

/**
 * The figures of the day of `now`, as the closing and its print receive them. Today's run on
 * with no end; a past day's (`hasta` its next midnight) stop at the end of that day.
 */
export function datosZ(ventas, gastos, devoluciones, now, hasta = Infinity, turnos = []) {
  const desde = inicioDia(now);
  const v = ventasDesde(ventas, desde, hasta);
  const gFunc = sumaDesde(gastos, 'monto', desde, hasta);
  const tDevol = sumaDesde(devoluciones, 'total', desde, hasta);
  // The shifts closed that day, with their differences per currency (only when there were any).
  const delDia = turnosDelDia(turnos, desde, hasta);
  return {
    fecha: fechaCierre(now),
    // The day's key goes with the figures, so a print of them names the year too.
    dia: diaKey(now),
    tVentas: v.tVentas,
    tSub: v.tSub,
    tIva: v.tIva,
    tServ: 0,
    tCogs: v.tCogs,
    tDevol,
    gFunc,
    neta: v.tVentas - v.tCogs - gFunc,
    nComandas: v.nComandas,
    porMetodo: v.porMetodo,
    ...(delDia ? { turnos: delDia } : {}),
  };
}

/** The closing made at `now` from the day's figures; `dia` is the closed day (today unless told). */
export const crearCierre = (z, now, dia = now) => ({ ...z, id: now, ts: now, dia: diaKey(dia) });

/** How many days back a closing can still be made: today and the six before it. */
export const DIAS_CERRABLES = 7;

/** Local midnight `n` days before the day of `now`. */
const diasAntes = (now, n) => {
  const d = new Date(now);
  return new Date(d.getFullYear(), d.getMonth(), d.getDate() - n).getTime();
};

/**
 * The days the closing can be made for, today first: today (always; closing it again
 * updates it), then each of the six days before it that has no closing yet. Each is
 * { inicio, hasta, dia, label }: its midnight, the next one (none for today), its key and name.
 */
export function diasCerrables(cierres, now) {
  const cerrados = new Set(registros(cierres).map((c) => c.dia));
  const out = [];
  for (let n = 0; n < DIAS_CERRABLES; n += 1) {
    const inicio = diasAntes(now, n);
    const dia = diaKey(inicio);
    if (n > 0 && cerrados.has(dia)) continue;
    const prefijo = n === 0 ? 'Hoy · ' : n === 1 ? 'Ayer · ' : '';
    out.push({ inicio, hasta: n === 0 ? Infinity : diasAntes(now, n - 1), dia, label: `${prefijo}${fechaCierre(inicio)}` });
  }
  return out;
}

/** The figures of one of the closable days. */
export const datosDelDia = (ventas, gastos, devoluciones, d, turnos = []) => datosZ(ventas, gastos, devoluciones, d.inicio, d.hasta, turnos);

/** The stored closings by their day, newest day first (a closing without a readable day last). */
export function cierresPorDia(cierres) {
  const conDia = registros(cierres).map((c, i) => ({ c, i, t: Date.parse(typeof c.dia === 'string' ? c.dia : '') }));
  conDia.sort((a, b) => (Number.isNaN(b.t) ? -Infinity : b.t) - (Number.isNaN(a.t) ? -Infinity : a.t) || a.i - b.i);
  return conDia.map(({ c }) => c);
}

/** The stored closings after `cierre`: it first, any other closing of its day gone, at most 90. */
export const guardarCierre = (cierre) => (prev) =>
  [cierre, ...registros(prev).filter((c) => c.dia !== cierre.dia)].slice(0, MAX_CIERRES);

/** The stored closing of the day key `dia`, or null. */
export const cierreDelDia = (cierres, dia) => registros(cierres).find((c) => c.dia === dia) ?? null;

/** The line under the buttons once today is closed. */
export const ultimoCierreTxt = (c) =>
  `✓ Último cierre de hoy: ${horaMinuto(c.ts)} · neta ${usd(alCentavo(numero(c.neta)))}. Puedes volver a cerrarlo y se actualiza.`;
