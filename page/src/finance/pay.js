// The payment methods as the finance screens read them. Every finance module takes the
// table and its lookups from here, and from nowhere else.
export const PAY = Object.freeze({
  pm: Object.freeze({ name: 'Pago Móvil', icon: '📱', color: '#2ED8A3' }),
  pdv: Object.freeze({ name: 'Punto de venta', icon: '💳', color: '#0984E3' }),
  zelle: Object.freeze({ name: 'Zelle', icon: '💵', color: '#6C5CE7' }),
  binance: Object.freeze({ name: 'Binance', icon: '🪙', color: '#F0B90B' }),
  efectivo: Object.freeze({ name: 'Efectivo $', icon: '💲', color: '#00B894' }),
});

/** The table row of a stored method key, or null for a key it does not hold ("mixto", "fijo"…). */
export function metodoPAY(m) {
  return typeof m === 'string' && Object.hasOwn(PAY, m) ? PAY[m] : null;
}

/** The key as shown: the table's name, else the key itself. */
export function nombreMetodo(m) {
  const p = metodoPAY(m);
  if (p) return p.name;
  return typeof m === 'string' ? m : m === undefined || m === null ? '' : String(m);
}
