// A deterministic, seeded shop history for benchmarks: sales as the register writes them
// (one to four items, single or split payment, discounts, IVA, packaging), newest first.
import { PRODUCTOS_INIT } from '../../page/src/catalogue/seed.js';

export function seeded(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

const METODOS = ['efectivo', 'pm', 'pdv', 'zelle', 'binance'];
const DAY = 86400000;

/** `count` sales spread over the days before `until`, newest first, as the page stores them. */
export function sales(count, { seed = 1, until = Date.UTC(2026, 11, 15, 18) } = {}) {
  const next = seeded(seed);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const perDay = 50;
  const out = new Array(count);
  for (let i = 0; i < count; i++) {
    const ts = until - Math.floor(i / perDay) * DAY - Math.floor(next() * 10 * 3600000);
    const items = Array.from({ length: 1 + Math.floor(next() * 4) }, () => {
      const p = pick(PRODUCTOS_INIT);
      return { productId: p.id, name: p.name, qty: 1 + Math.floor(next() * 3), price: p.price, cost: p.price * 0.45 };
    });
    const subtotal = items.reduce((s, it) => s + it.qty * it.price, 0);
    const descuento = next() < 0.1 ? Math.round(subtotal * 10) / 100 : 0;
    const iva = next() < 0.3 ? (subtotal - descuento) * 0.16 : 0;
    const empaque = next() < 0.4 ? 0.5 : 0;
    const total = subtotal - descuento + iva + empaque;
    const split = next() < 0.15;
    const m1 = pick(METODOS);
    out[i] = {
      id: ts + i,
      ts,
      items,
      total,
      cost: items.reduce((s, it) => s + it.qty * it.cost, 0),
      method: split ? 'mixto' : m1,
      pagos: split ? [{ m: m1, monto: Math.round(total * 40) / 100 }, { m: 'pm', monto: total - Math.round(total * 40) / 100 }] : null,
      origen: next() < 0.8 ? 'Tienda' : 'Delivery',
      subtotal,
      descuento,
      iva,
      empaque,
      bcv: 92.47,
    };
  }
  return out;
}
