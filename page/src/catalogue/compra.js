// A purchase of an ingredient: the quantity bought and what was paid raise the stock, make the
// purchase's cost the ingredient's unit cost, and may enter the money as a one-off expense.
import { numCampo, redondearA, sinCeros } from '../kit/campos.js';
import { esRegistro, numero } from '../readers/leer.js';
import { existencia, nombreDe, unidadDe } from './leer.js';
import { alCentavo, fmt, fmtCant, usd } from '../kit/format.js';

export const PAGO_TOTAL = 'total';
export const PAGO_UNIDAD = 'unidad';

/** The purchase form as it starts. */
export const compraInicial = () => ({ cantidad: '', pago: '', modo: PAGO_TOTAL, gasto: true });

/**
 * The figures of the form: the quantity, the total paid and the cost per unit (5 decimals,
 * as the cost calculator writes it). `valida` when the quantity, the amount paid and the cost
 * per unit are all above 0.
 */
export function leerCompra(f) {
  const cantidad = Math.max(0, numCampo(f?.cantidad));
  const pago = Math.max(0, numCampo(f?.pago));
  const porUnidad = f?.modo === PAGO_UNIDAD;
  const total = cantidad > 0 ? alCentavo(porUnidad ? pago * cantidad : pago) : 0;
  const unitario = cantidad > 0 ? redondearA(porUnidad ? pago : pago / cantidad, 5) : 0;
  return { cantidad, total, unitario, valida: cantidad > 0 && total > 0 && unitario > 0 };
}

/** A cost per unit as the screen says it: two decimals when that is exact, else up to five. */
export function costoTxt(n) {
  const x = numero(n);
  if (alCentavo(x) === redondearA(x, 5)) return usd(x);
  return `$${sinCeros(x, 5)}`;
}

/** What the purchase changes on the ingredient, said before it is saved. */
export function resumenCompra(ing, c) {
  const u = unidadDe(ing);
  const antes = existencia(ing?.stock);
  const lineas = [`Stock: ${fmtCant(antes)} → ${fmtCant(antes + c.cantidad)} ${u}`];
  const costoAntes = numero(ing?.cost);
  lineas.push(Number(costoAntes.toFixed(5)) === c.unitario
    ? `El costo por ${u} sigue en ${costoTxt(c.unitario)}.`
    : `El costo por ${u} cambia de ${costoTxt(costoAntes)} a ${costoTxt(c.unitario)}.`);
  return lineas;
}

/** Updater of the ingredients: the bought one with its stock raised and the purchase's cost. */
export const aplicarCompra = (ing, c) => (prev) => {
  if (!Array.isArray(prev)) return prev;
  const i = prev.findIndex((x) => x === ing || (esRegistro(x) && x.id === ing?.id));
  if (i < 0) return prev;
  const nueva = prev.slice();
  nueva[i] = { ...prev[i], stock: existencia(prev[i].stock) + c.cantidad, cost: c.unitario };
  return nueva;
};

/** The one-off expense a purchase enters, paid with `method` at `now`. */
export const gastoDeCompra = (ing, c, method, now) => ({
  id: now, ts: now, desc: `Compra: ${nombreDe(ing)}`, monto: c.total, method,
});
