// The balance of a period (today or this month): its sales, the figures, the takings by
// method, the best sellers, and the three changes of a return.
import { inicioDia, inicioMes, diaDeMes, mesDeAnio } from './fechas.js';
import { nombreMetodo } from './pay.js';
import { registros, lista, numero, texto, devuelta, nroDe } from './leer.js';
import { fmt, alCentavo } from '../kit/format.js';
import { stockOf } from '../catalogue/costos.js';

export const PERIODOS = Object.freeze({ hoy: 'Hoy', mes: 'Este mes' });

/** Start of the period: today's or this month's local midnight. */
export const inicioPeriodo = (periodo, now) => (periodo === 'mes' ? inicioMes(now) : inicioDia(now));

/** The period as the printed balance names it: "Hoy · 05 de diciembre" or "diciembre de 2026". */
export const periodoTxt = (periodo, now) => (periodo === 'mes' ? mesDeAnio(now) : `Hoy · ${diaDeMes(now)}`);

/**
 * Adds one counted sale to the takings by method (a Map kept in the order methods are first
 * met): the parts of a split sale to their own methods, any other sale's total to its method.
 */
export function sumarPorMetodo(porMetodo, v) {
  const partes = lista(v.pagos);
  if (Array.isArray(v.pagos) && v.pagos.length > 0) {
    for (const p of partes) porMetodo.set(texto(p.m), (porMetodo.get(texto(p.m)) ?? 0) + numero(p.monto));
  } else {
    const m = texto(v.method);
    porMetodo.set(m, (porMetodo.get(m) ?? 0) + numero(v.total));
  }
}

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
export function balanceDe(ventasIn, gastosIn, productosIn, desde) {
  const porId = productosPorId(productosIn);
  const ventas = [];
  const porMetodo = new Map();
  const vendidos = new Map();
  let total = 0;
  let costo = 0;
  let devol = 0;
  let nDevol = 0;
  let count = 0;
  let unidades = 0;
  for (const v of registros(ventasIn)) {
    if (!(numero(v.ts) >= desde)) continue;
    ventas.push(v);
    if (devuelta(v)) {
      devol += numero(v.total);
      nDevol += 1;
      continue;
    }
    count += 1;
    total += numero(v.total);
    costo += numero(v.cost);
    sumarPorMetodo(porMetodo, v);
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
  for (const g of registros(gastosIn)) if (numero(g.ts) >= desde) gastos += numero(g.monto);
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
    porMetodo: [...porMetodo].map(([m, monto]) => ({ m, name: nombreMetodo(m), monto })),
    masVendidos,
  };
}

/** What the printed balance receives for the period. */
export function datosBalance(b, periodo, now) {
  return {
    periodo: periodoTxt(periodo, now),
    total: b.total,
    costo: b.costo,
    gastos: b.gastos,
    devol: b.devol,
    // At the cent: a period that breaks even prints $0.00, not $-0.00.
    ganancia: alCentavo(b.ganancia),
    count: b.count,
    porMetodo: b.porMetodo.map(({ name, monto }) => ({ name, monto })),
  };
}

/** The question asked before a return. */
export const preguntaDevolver = (v) =>
  `¿Devolver la venta #${nroDe(v.id)} por $${fmt(numero(v.total))}? El stock vuelve al inventario.`;

/** Units of each product a sale gives back: productId → quantity. Items without one give nothing. */
export function unidadesPorProducto(v) {
  const porProducto = new Map();
  for (const it of lista(v.items)) {
    if (it.productId === undefined || it.productId === null) continue;
    porProducto.set(it.productId, (porProducto.get(it.productId) ?? 0) + numero(it.qty));
  }
  return porProducto;
}

/** The products with the sale's units back in the shop window; the others stay the same records. */
export const reponerStock = (v) => {
  const porProducto = unidadesPorProducto(v);
  return (prev) => {
    // A damaged list stays as it is: there is no product in it to give units back to.
    if (!Array.isArray(prev) || porProducto.size === 0) return prev;
    return prev.map((p) =>
      p !== null && typeof p === 'object' && porProducto.has(p.id)
        ? { ...p, stock: stockOf(p) + porProducto.get(p.id) }
        : p,
    );
  };
};

/** Where the sale is in the latest list: the same record, else the first unreturned one with its id. */
function indiceDe(ventas, v) {
  const i = ventas.indexOf(v);
  if (i >= 0) return i;
  return ventas.findIndex((x) => x !== null && typeof x === 'object' && x.id === v.id && !devuelta(x));
}

/** The sales with this one marked returned at `now`. */
export const marcarDevuelta = (v, now) => (prev) => {
  const ventas = Array.isArray(prev) ? prev : [];
  const i = indiceDe(ventas, v);
  if (i < 0 || devuelta(ventas[i])) return ventas;
  const nueva = ventas.slice();
  nueva[i] = { ...ventas[i], devuelta: true, devueltaTs: now };
  return nueva;
};

/** The return record of a sale, made at `now`. */
export const devolucionDe = (v, now) => ({
  id: now,
  ts: now,
  ventaId: v.id,
  total: numero(v.total),
  items: Array.isArray(v.items) ? v.items : [],
});

/**
 * The three changes of returning sale `v` at `now`, each an operation on its latest list:
 * the products' stock, the sale's mark and the new return at the front of the returns.
 */
export function devolver(v, now) {
  return {
    productos: reponerStock(v),
    ventas: marcarDevuelta(v, now),
    devoluciones: (prev) => [devolucionDe(v, now), ...registros(prev)],
  };
}
