// Payment methods, shared by every area that takes or shows a payment. Records store the
// method's key; screens and receipts show its name. The order of PAY is the order of every
// picker and list. Each method says its currency (`moneda`: amounts in a bolívar method are
// read in bolívares at the sale's rate) and whether it is cash (`efectivo`: it goes through
// the drawer, with "Recibido" and change): a new method is added here and nowhere else.

/** Currencies of the drawer and of the methods. */
export const USD = 'usd';
export const BS = 'bs';

export const PAY = Object.freeze({
  pm: Object.freeze({ name: 'Pago Móvil', icon: '📱', color: '#E17055', moneda: BS, efectivo: false }),
  pdv: Object.freeze({ name: 'Punto de venta', icon: '💳', color: '#0984E3', moneda: BS, efectivo: false }),
  zelle: Object.freeze({ name: 'Zelle', icon: '💵', color: '#6C5CE7', moneda: USD, efectivo: false }),
  binance: Object.freeze({ name: 'Binance', icon: '🪙', color: '#F0B90B', moneda: USD, efectivo: false }),
  efectivo: Object.freeze({ name: 'Efectivo $', icon: '💲', color: '#00B894', moneda: USD, efectivo: true }),
  efectivoBs: Object.freeze({ name: 'Efectivo Bs', icon: '💴', color: '#2D9CDB', moneda: BS, efectivo: true }),
});

export const PAY_KEYS = Object.freeze(Object.keys(PAY));

/** The cash methods, in PAY's order: one per currency of the drawer. */
export const METODOS_EFECTIVO = Object.freeze(PAY_KEYS.filter((k) => PAY[k].efectivo));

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

/** The currency of a method; a key not in PAY ("mixto", an older one) counts in dollars. */
export const monedaDe = (key) => metodoDe(key)?.moneda ?? USD;

/** Whether a method is cash, paid into the drawer. */
export const esEfectivo = (key) => metodoDe(key)?.efectivo === true;

/** The cash method of a currency. */
export const efectivoEn = (moneda) => METODOS_EFECTIVO.find((k) => PAY[k].moneda === moneda) ?? METODOS_EFECTIVO[0];
