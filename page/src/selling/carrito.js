// The cart: one line per product, held by the register only. A line copies the product's
// price, unit cost and window stock when it is created and keeps them from then on.
import { costoUnit, stockOf } from '../catalogue/costos.js';
import { emojiProducto, nombreDe, numero } from '../catalogue/leer.js';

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
