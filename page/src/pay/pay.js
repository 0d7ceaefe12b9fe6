// Payment methods, shared by every area that takes or shows a payment. Records store the
// method's key; screens and receipts show its name. The order of PAY is the order of every
// picker and list.

export const PAY = Object.freeze({
  pm: Object.freeze({ name: 'Pago Móvil', icon: '📱', color: '#E17055' }),
  pdv: Object.freeze({ name: 'Punto de venta', icon: '💳', color: '#0984E3' }),
  zelle: Object.freeze({ name: 'Zelle', icon: '💵', color: '#6C5CE7' }),
  binance: Object.freeze({ name: 'Binance', icon: '🪙', color: '#F0B90B' }),
  efectivo: Object.freeze({ name: 'Efectivo $', icon: '💲', color: '#00B894' }),
});

export const PAY_KEYS = Object.freeze(Object.keys(PAY));

/** The method of a key, or undefined; inherited names ("toString") are not methods. */
export const metodoDe = (key) => (typeof key === 'string' && Object.hasOwn(PAY, key) ? PAY[key] : undefined);

/** The table row of a stored method key, or null for a key it does not hold ("mixto", "fijo"…). */
export const metodoPAY = (m) => metodoDe(m) ?? null;

/**
 * What a stored method key shows: the method's name, or the key itself when it is not in
 * PAY ("mixto", a key from an older file); an empty or missing key shows as `vacio`.
 */
export function nombreMetodo(key, vacio = '') {
  const m = metodoDe(key);
  if (m) return m.name;
  if (typeof key === 'number' && Number.isFinite(key)) return String(key);
  return typeof key === 'string' && key !== '' ? key : vacio;
}

export const METODO_1 = 'efectivo';
export const METODO_2 = 'pm';
export const MIXTO = 'mixto';
