// Charging: the Venta record built from the cart and its figures, the two list changes
// (window stock down, the sale at the front of the sales list), and the texts and print
// data of a sale.
import { stockOf } from '../catalogue/costos.js';
import { lista, numero } from '../readers/leer.js';
import { etiquetaNumero, marcarNumero, numeroDe, SERIE_VENTA } from '../readers/numeros.js';
import { leerProductos } from '../catalogue/leer.js';
import { BS, MIXTO, monedaDe, nombreMetodo } from '../pay/pay.js';
import { lineaDePago } from '../pay/montos.js';
import { leerIva } from './totales.js';

/**
 * The sale of a cart. `t` are the cart's figures (calcTotales); `ahora` is the time of the
 * sale, also its id; `firma` who made it and in which shift ({ cajero, turno }). Amounts are
 * stored as computed. It is marked for the next number of the sales, given where it is stored.
 */
export function crearVenta({ cart, t, dividido, metodo1, metodo2, origen, bcv, ahora, efectivo = {}, firma = {} }) {
  return marcarNumero({
    id: ahora,
    ts: ahora,
    items: cart.map((l) => ({ productId: l.productId, name: l.name, qty: l.qty, price: l.price, cost: l.cost })),
    total: t.total,
    cost: t.cost,
    method: dividido ? MIXTO : metodo1,
    pagos: dividido
      ? [
          { m: metodo1, monto: t.m1 },
          { m: metodo2, monto: t.m2 },
        ]
      : null,
    origen,
    subtotal: t.subtotal,
    descuento: t.descuento,
    iva: t.iva,
    empaque: t.bolsa,
    bcv: numero(bcv),
    ...firma,
    ...efectivo,
  }, SERIE_VENTA);
}

/**
 * Updater of the product list: each product with a cart line loses that line's quantity
 * of window stock, never going below 0. Other products stay the same records; a product
 * that is gone simply gets no change.
 */
export const bajarVitrina = (cart) => (prev) => {
  const vendidos = new Map(cart.map((l) => [l.productId, l.qty]));
  const productos = leerProductos(prev);
  let cambio = false;
  const nueva = productos.map((p) => {
    if (!vendidos.has(p.id)) return p;
    cambio = true;
    return { ...p, stock: Math.max(0, stockOf(p) - vendidos.get(p.id)) };
  });
  return cambio ? nueva : prev;
};

/** Updater of the sales list: the new sale goes to the front; nothing else is touched. */
export const anteponerVenta = (venta) => (prev) => [venta, ...(Array.isArray(prev) ? prev : [])];

/** Units of a sale: "1 unidad", else "N unidades" (also for 0). */
export function nItemsTxt(v) {
  const n = lista(v?.items).reduce((s, it) => s + numero(it.qty), 0);
  return `${n} ${n === 1 ? 'unidad' : 'unidades'}`;
}

/** Split parts of a sale (records only); empty for a single payment. */
export const partesDe = (v) => lista(v?.pagos);

/**
 * How a sale was paid, bolívar methods in bolívares at the sale's rate: "Efectivo $ $4,00 +
 * Pago Móvil Bs 554,82 ($6,00)" when split; else the method's name, with the total when it
 * is a bolívar method ("Pago Móvil Bs 834,08 ($9,02)", "Zelle").
 */
export function pagoTxt(v) {
  const partes = partesDe(v);
  if (partes.length > 0) return partes.map((p) => lineaDePago(p.m, numero(p.monto), v?.bcv)).join(' + ');
  if (monedaDe(v?.method) === BS) return lineaDePago(v?.method, numero(v?.total), v?.bcv);
  return nombreMetodo(v?.method, '—');
}

/**
 * "Venta #000124", "Abono #000031"; a sale or deposit from before numbers counted keeps what it
 * always showed ("Venta #98641"); empty while its number is on the way.
 */
export const etiquetaVenta = (v) => etiquetaNumero(v, SERIE_VENTA);

/** What the sale receipt prints of a sale: its fields, the IVA rate in force, its number and its own rate. */
export function datosImpresion(v, taxCfg) {
  return {
    origen: v.origen,
    ts: v.ts,
    items: v.items,
    subtotal: v.subtotal,
    descuento: v.descuento,
    pagos: v.pagos,
    iva: v.iva,
    empaque: v.empaque,
    total: v.total,
    method: v.method,
    ivaPct: leerIva(taxCfg).ivaPct,
    nro: numeroDe(v),
    etiqueta: etiquetaVenta(v),
    bcv: v.bcv,
    ...opcionales(v),
  };
}

// The fields only some sales carry: the cash handed over and its change, and the return mark.
const OPCIONALES = ['recibido', 'recibidoBs', 'vuelto', 'vueltoBs', 'devuelta'];
const opcionales = (v) => Object.fromEntries(OPCIONALES.filter((k) => Object.hasOwn(v, k)).map((k) => [k, v[k]]));

/**
 * The IVA rate a sale was charged at, read back from its own figures (IVA over the goods
 * after the discount); the rate in force only for a sale that charged no IVA.
 */
export function ivaPctDe(v, taxCfg) {
  const iva = numero(v?.iva);
  const base = numero(v?.subtotal) - numero(v?.descuento);
  return iva > 0 && base > 0 ? (iva * 100) / base : leerIva(taxCfg).ivaPct;
}

/** Any stored sale's receipt as it printed at the time: its own rate, figures and IVA rate. */
export function datosReimpresion(v, taxCfg) {
  const venta = v !== null && typeof v === 'object' ? v : {};
  return { ...datosImpresion(venta, taxCfg), ivaPct: ivaPctDe(venta, taxCfg) };
}

/**
 * The sale `v` as the sales list holds it now: once stored it carries the number it was given
 * in place of its mark. Looked for among the newest sales only, where a sale just made stands.
 */
export function ventaActual(ventas, v, cuantas = 50) {
  if (!Array.isArray(ventas) || v === null || typeof v !== 'object') return v;
  for (let i = 0; i < Math.min(cuantas, ventas.length); i++) {
    const x = ventas[i];
    if (x === v) return v;
    if (x !== null && typeof x === 'object' && x.id === v.id && !('numerar' in x)) return x;
  }
  return v;
}
