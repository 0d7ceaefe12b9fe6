// The daily closing ("Z"): the figures of today, the closing record made from them, and the
// stored list of closings (one per day, newest first, at most 90).
import { sumarPorMetodo } from '../finance/balance.js';
import { nombreMetodo } from '../finance/pay.js';
import { inicioDia, diaDeMes, horaMinuto } from '../finance/fechas.js';
import { registros, numero, devuelta } from '../finance/leer.js';
import { alCentavo, fmt } from '../kit/format.js';

export const MAX_CIERRES = 90;

const DIAS = ['domingo', 'lunes', 'martes', 'miércoles', 'jueves', 'viernes', 'sábado'];

const tieneValor = (v) => v !== undefined && v !== null;

/**
 * The counted sales from `desde` on (not returned), in one pass: what was charged, the
 * subtotals, IVA, cost, how many, and the takings by method in the order first met.
 */
export function ventasDesde(ventasIn, desde) {
  const porMetodo = new Map();
  let tVentas = 0;
  let tSub = 0;
  let tIva = 0;
  let tCogs = 0;
  let nComandas = 0;
  for (const v of registros(ventasIn)) {
    if (!(numero(v.ts) >= desde) || devuelta(v)) continue;
    const total = numero(v.total);
    tVentas += total;
    tSub += tieneValor(v.subtotal) ? numero(v.subtotal) : total;
    tIva += numero(v.iva);
    tCogs += numero(v.cost);
    nComandas += 1;
    sumarPorMetodo(porMetodo, v);
  }
  return {
    tVentas,
    tSub,
    tIva,
    tCogs,
    nComandas,
    porMetodo: [...porMetodo].map(([m, monto]) => ({ name: nombreMetodo(m), monto })),
  };
}

const sumaDesde = (lista, campo, desde) => {
  let s = 0;
  for (const r of registros(lista)) if (numero(r.ts) >= desde) s += numero(r[campo]);
  return s;
};

/** Day key of a closing: "Mon Dec 14 2026" (local date). */
export const diaKey = (now) => new Date(now).toDateString();

/** "lunes, 14 de diciembre" (local date, no year). */
export const fechaCierre = (now) => `${DIAS[new Date(now).getDay()]}, ${diaDeMes(now)}`;

/** The figures of the day of `now`, as the closing and its print receive them. */
export function datosZ(ventas, gastos, devoluciones, now) {
  const desde = inicioDia(now);
  const v = ventasDesde(ventas, desde);
  const gFunc = sumaDesde(gastos, 'monto', desde);
  const tDevol = sumaDesde(devoluciones, 'total', desde);
  return {
    fecha: fechaCierre(now),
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
  };
}

/** The closing made at `now` from the day's figures. */
export const crearCierre = (z, now) => ({ id: now, ts: now, dia: diaKey(now), ...z });

/** The stored closings after `cierre`: it first, any other closing of its day gone, at most 90. */
export const guardarCierre = (cierre) => (prev) =>
  [cierre, ...registros(prev).filter((c) => c.dia !== cierre.dia)].slice(0, MAX_CIERRES);

/** The stored closing of the day key `dia`, or null. */
export const cierreDelDia = (cierres, dia) => registros(cierres).find((c) => c.dia === dia) ?? null;

/** The line under the buttons once today is closed. */
export const ultimoCierreTxt = (c) =>
  `✓ Último cierre de hoy: ${horaMinuto(c.ts)} · neta $${fmt(alCentavo(numero(c.neta)))}. Puedes volver a cerrarlo y se actualiza.`;
