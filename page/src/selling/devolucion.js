// Returning a sale: its units back in the shop window, the sale marked returned and a
// return record at the front of the returns. Balance returns one sale; cancelling an order
// returns its deposits' sales the same way.
import { lista, numero, registros, devuelta } from '../readers/leer.js';
import { marcarNumero, SERIE_DEVOLUCION } from '../readers/numeros.js';
import { stockOf } from '../catalogue/costos.js';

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

// The money goes back the way it came: a return keeps how its sale was paid and at which rate,
// so the drawer's count takes its cash out of the right currency.
const PAGO_DE_LA_VENTA = ['method', 'pagos', 'bcv'];

/**
 * The return record of a sale, made at `now` by `firma` ({ cajero, turno }, and `autoriza` when
 * the owner's PIN allowed it at the register); marked for the next number of the returns.
 */
export const devolucionDe = (v, now, firma = {}) => marcarNumero({
  id: now,
  ts: now,
  ventaId: v.id,
  total: numero(v.total),
  items: Array.isArray(v.items) ? v.items : [],
  ...Object.fromEntries(PAGO_DE_LA_VENTA.filter((k) => v[k] !== undefined).map((k) => [k, v[k]])),
  ...firma,
}, SERIE_DEVOLUCION);

/**
 * The three changes of returning sale `v` at `now`, each an operation on its latest list:
 * the products' stock, the sale's mark and the new return at the front of the returns.
 */
export function devolver(v, now, firma = {}) {
  return {
    productos: reponerStock(v),
    ventas: marcarDevuelta(v, now),
    devoluciones: (prev) => [devolucionDe(v, now, firma), ...registros(prev)],
  };
}
