// The cart: one line per product, held by the register only. A line copies the product's
// price, unit cost and window stock when it is created and keeps them from then on.
import { costoUnit, stockOf } from '../catalogue/costos.js';
import { numero } from '../readers/leer.js';
import { emojiProducto, nombreDe } from '../catalogue/leer.js';

const indiceDe = (cart, productId) => cart.findIndex((l) => l.productId === productId);

/** Units of a product already in the cart. */
export function enCarrito(cart, productId) {
  const i = indiceDe(cart, productId);
  return i < 0 ? 0 : cart[i].qty;
}

/** Units of a product still available to add: window stock less what the cart holds. */
export const disponibles = (cart, p) => stockOf(p) - enCarrito(cart, p.id);

export function lineaNueva(p, ings) {
  return {
    productId: p.id,
    name: nombreDe(p),
    emoji: emojiProducto(p),
    price: numero(p.price),
    cost: costoUnit(p, ings),
    qty: 1,
    max: stockOf(p),
  };
}

/**
 * The cart after a tap on product `p`: one more unit, on its line or on a new line at the
 * end. The same cart when the window stock (or the line's `max`) has no unit left.
 */
export function agregar(cart, p, ings) {
  const i = indiceDe(cart, p.id);
  const ya = i < 0 ? 0 : cart[i].qty;
  if (ya + 1 > stockOf(p)) return cart;
  if (i < 0) return [...cart, lineaNueva(p, ings)];
  if (ya + 1 > cart[i].max) return cart;
  return cart.map((l, k) => (k === i ? { ...l, qty: l.qty + 1 } : l));
}

/** "+" and "−": the quantity moves by `delta`, kept within 1 and the line's `max`. */
export function cambiarQty(cart, productId, delta) {
  const i = indiceDe(cart, productId);
  if (i < 0) return cart;
  const l = cart[i];
  const qty = Math.max(1, Math.min(l.max, l.qty + delta));
  if (qty === l.qty) return cart;
  return cart.map((x, k) => (k === i ? { ...x, qty } : x));
}

/** "×": the line goes. */
export const quitarLinea = (cart, productId) => cart.filter((l) => l.productId !== productId);

/** "+" is off once the line has reached its `max`. */
export const enTope = (l) => l.qty + 1 > l.max;

/** The reason a typed quantity was cut to the line's `max`. */
export const soloHay = (max) => `Solo hay ${max} en vitrina`;
/** The reason a typed decimal was refused: products sell in whole units. */
export const SOLO_ENTERAS = 'Solo unidades enteras';

/**
 * A quantity typed in a cart line. `qty` is the new quantity, or null when the line stays as
 * it was (0, empty, text, a decimal); `aviso` says why a value was cut or refused, else ''.
 * Above `max` the quantity becomes `max`.
 */
export function leerCantidad(texto, max) {
  const t = typeof texto === 'string' ? texto.trim() : typeof texto === 'number' ? String(texto) : '';
  const tope = Number.isSafeInteger(max) ? max : 0;
  if (/^\d*[.,]\d*$/.test(t) && /\d/.test(t)) return { qty: null, aviso: SOLO_ENTERAS };
  if (!/^\d+$/.test(t)) return { qty: null, aviso: '' };
  const n = Number(t);
  if (n <= 0 || tope < 1) return { qty: null, aviso: '' };
  if (n > tope) return { qty: tope, aviso: soloHay(tope) };
  return { qty: n, aviso: '' };
}

/** The cart with a line's quantity set; the same cart when it is already that or the line is gone. */
export function fijarQty(cart, productId, qty) {
  const i = indiceDe(cart, productId);
  if (i < 0 || !Number.isSafeInteger(qty) || qty < 1) return cart;
  const q = Math.min(cart[i].max, qty);
  if (q === cart[i].qty) return cart;
  return cart.map((x, k) => (k === i ? { ...x, qty: q } : x));
}
