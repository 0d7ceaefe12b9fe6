// The balance of a period (today or this month): its sales, the figures, the takings by
// method, the best sellers, and the question before a return.
import { inicioDia, inicioMes, diaDeMes, mesDeAnio } from './fechas.js';
import { BS, monedaDe, nombreMetodo } from '../pay/pay.js';
import { registros, lista, numero, texto, devuelta } from '../readers/leer.js';
import { numeroDe } from '../readers/numeros.js';
import { fmt, alCentavo, usd } from '../kit/format.js';

export const PERIODOS = Object.freeze({ hoy: 'Hoy', mes: 'Este mes', ayer: 'Ayer', mesPasado: 'Mes pasado', fechas: 'Elegir fechas' });

/** Start of the period: today's or this month's local midnight. */
export const inicioPeriodo = (periodo, now) => (periodo === 'mes' ? inicioMes(now) : inicioDia(now));

/** Local midnight of a "2026-12-05" date as a date field gives it; null when it is no such day. */
export function diaDeCampo(txt) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(typeof txt === 'string' ? txt : '');
  if (!m) return null;
  const [a, mes, d] = [Number(m[1]), Number(m[2]) - 1, Number(m[3])];
  const f = new Date(a, mes, d);
  return f.getFullYear() === a && f.getMonth() === mes && f.getDate() === d ? f.getTime() : null;
}

/** "2026-12-05" for a date field, local time. */
export function campoDeDia(ts) {
  const d = new Date(ts);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
}

/** Local midnight `n` calendar days after the day of `ts` (daylight saving safe). */
const masDias = (ts, n) => {
  const d = new Date(ts);
  return new Date(d.getFullYear(), d.getMonth(), d.getDate() + n).getTime();
};

/**
 * Bounds [desde, hasta) of a period at `now`; "Hoy" and "Este mes" have no upper bound.
 * "Elegir fechas" takes `rango` { de, a } as date fields, both days included; a range that
 * is missing a day or runs backwards gives null.
 */
export function limitesPeriodo(periodo, now, rango = null) {
  switch (periodo) {
    case 'ayer': return { desde: masDias(now, -1), hasta: inicioDia(now) };
    case 'mesPasado': {
      const d = new Date(now);
      return { desde: new Date(d.getFullYear(), d.getMonth() - 1, 1).getTime(), hasta: inicioMes(now) };
    }
    case 'fechas': {
      const de = diaDeCampo(rango?.de);
      const a = diaDeCampo(rango?.a);
      if (de === null || a === null || a < de) return null;
      return { desde: de, hasta: masDias(a, 1) };
    }
    case 'mes': return { desde: inicioMes(now), hasta: Infinity };
    default: return { desde: inicioDia(now), hasta: Infinity };
  }
}

/** Whether the print says "día", "mes" or "período" for the period. */
export function unidadPeriodo(periodo, limites) {
  if (periodo === 'mes' || periodo === 'mesPasado') return 'mes';
  if (periodo === 'fechas' && limites && masDias(limites.desde, 1) !== limites.hasta) return 'período';
  return 'día';
}

const diaAnio = (ts) => `${diaDeMes(ts)} de ${new Date(ts).getFullYear()}`;

/**
 * The period as the printed balance names it, always with its year: "Hoy · 05 de diciembre de 2026",
 * "diciembre de 2026", "Ayer · 04 de diciembre de 2026", or the chosen days "Del 01 de diciembre de 2026 al 05 de diciembre de 2026".
 */
export function periodoTxt(periodo, now, limites = null) {
  switch (periodo) {
    case 'mes': return mesDeAnio(now);
    case 'ayer': return `Ayer · ${diaAnio(masDias(now, -1))}`;
    case 'mesPasado': return mesDeAnio(limitesPeriodo('mesPasado', now).desde);
    case 'fechas': {
      if (!limites) return '';
      const ultimo = masDias(limites.hasta, -1);
      return ultimo === limites.desde ? diaAnio(ultimo) : `Del ${diaAnio(limites.desde)} al ${diaAnio(ultimo)}`;
    }
    default: return `Hoy · ${diaAnio(now)}`;
  }
}

/**
 * Adds one counted sale to the takings by method (a Map kept in the order methods are first
 * met): the parts of a split sale to their own methods, any other sale's total to its method.
 * With `bolivares` (a Map), a bolívar method's bolívares are added too, each part at its
 * sale's own rate; a method with a sale that kept no rate has none (null).
 */
export function sumarPorMetodo(porMetodo, v, bolivares = null) {
  const tasa = numero(v.bcv);
  const sumar = (m, monto) => {
    porMetodo.set(m, (porMetodo.get(m) ?? 0) + monto);
    if (!bolivares || monedaDe(m) !== BS) return;
    const antes = bolivares.has(m) ? bolivares.get(m) : 0;
    bolivares.set(m, antes === null || !(tasa > 0) ? null : antes + monto * tasa);
  };
  const partes = lista(v.pagos);
  if (Array.isArray(v.pagos) && v.pagos.length > 0) {
    for (const p of partes) sumar(texto(p.m), numero(p.monto));
  } else {
    sumar(texto(v.method), numero(v.total));
  }
}

/** The takings by method as screens and prints list them: name, dollars and, for a bolívar method, its bolívares. */
export const listaPorMetodo = (porMetodo, bolivares) =>
  [...porMetodo].map(([m, monto]) => ({
    m,
    name: nombreMetodo(m),
    monto,
    ...(bolivares.get(m) !== null && bolivares.get(m) !== undefined ? { bs: bolivares.get(m) } : {}),
  }));

/** Products by id, for names and emojis of items. */
export function productosPorId(productos) {
  const porId = new Map();
  for (const p of registros(productos)) if (!porId.has(p.id)) porId.set(p.id, p);
  return porId;
}

const TOP = 5;

/**
 * Every figure of the period starting at `desde`, in one pass over the sales and one over
 * the expenses. `ventas` are the period's sales in list order, returned ones included.
 */
export function balanceDe(ventasIn, gastosIn, productosIn, desde, hasta = Infinity) {
  const porId = productosPorId(productosIn);
  const ventas = [];
  const porMetodo = new Map();
  const bolivares = new Map();
  const vendidos = new Map();
  let total = 0;
  let costo = 0;
  let devol = 0;
  let nDevol = 0;
  let count = 0;
  let unidades = 0;
  for (const v of registros(ventasIn)) {
    const ts = numero(v.ts);
    if (!(ts >= desde && ts < hasta)) continue;
    ventas.push(v);
    if (devuelta(v)) {
      devol += numero(v.total);
      nDevol += 1;
      continue;
    }
    count += 1;
    total += numero(v.total);
    costo += numero(v.cost);
    sumarPorMetodo(porMetodo, v, bolivares);
    for (const it of lista(v.items)) {
      const qty = numero(it.qty);
      unidades += qty;
      const tieneId = it.productId !== undefined && it.productId !== null;
      const clave = tieneId ? `id:${texto(it.productId)}:${typeof it.productId}` : `nombre:${texto(it.name)}`;
      let fila = vendidos.get(clave);
      if (!fila) {
        const p = tieneId ? porId.get(it.productId) : undefined;
        fila = { clave, name: p ? texto(p.name) : texto(it.name), emoji: p ? texto(p.emoji) || '👕' : '👕', qty: 0, revenue: 0 };
        vendidos.set(clave, fila);
      }
      fila.qty += qty;
      fila.revenue += numero(it.price) * qty;
    }
  }
  let gastos = 0;
  for (const g of registros(gastosIn)) {
    const ts = numero(g.ts);
    if (ts >= desde && ts < hasta) gastos += numero(g.monto);
  }
  // A stable sort keeps the first met first among equal quantities.
  const masVendidos = [...vendidos.values()].sort((a, b) => b.qty - a.qty).slice(0, TOP);
  return {
    ventas,
    total,
    costo,
    gastos,
    devol,
    nDevol,
    ganancia: total - costo - gastos,
    count,
    unidades,
    porMetodo: listaPorMetodo(porMetodo, bolivares),
    masVendidos,
  };
}

/** What the printed balance receives for the period. */
export function datosBalance(b, periodo, now, limites = null) {
  return {
    periodo: periodoTxt(periodo, now, limites),
    total: b.total,
    costo: b.costo,
    gastos: b.gastos,
    devol: b.devol,
    // At the cent: a period that breaks even prints $0,00, not -$0,00.
    ganancia: alCentavo(b.ganancia),
    count: b.count,
    porMetodo: b.porMetodo.map(({ m, name, monto, bs }) => ({ m, name, monto, ...(bs === undefined ? {} : { bs }) })),
  };
}

/**
 * The part of a period the page does not hold (before `inicio`, its window's start), to read
 * from the host's records; null when the page holds it all.
 */
export function tramoAntiguo(limites, inicio) {
  if (!limites || limites.desde >= inicio) return null;
  return { desde: limites.desde, hasta: Math.min(limites.hasta, inicio) };
}

/**
 * Every element of `key` with `ts` in [desde, hasta), newest first, read page by page through
 * the store's range read. `paginas` caps the pages so a damaged mark cannot loop for ever.
 */
export async function leerTramo(range, key, { desde, hasta }, paginas = 10000) {
  const out = [];
  let despues = null;
  for (let i = 0; i < paginas; i += 1) {
    // eslint-disable-next-line no-await-in-loop
    const { items, siguiente } = await range(key, { desde, hasta, despues, limite: 500 });
    out.push(...items);
    if (siguiente === null || siguiente === undefined || items.length === 0) break;
    despues = siguiente;
  }
  return out;
}

/** The question asked before a return. */
export const preguntaDevolver = (v) =>
  `¿Devolver la venta #${numeroDe(v)} por ${usd(numero(v.total))}? El stock vuelve al inventario.`;
