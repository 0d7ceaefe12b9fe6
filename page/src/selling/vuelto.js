// Change due at the counter: the cash the customer hands over against the cash part of the
// sale. Worked in the cents the screen shows, so "Vuelto" is exactly what the cashier reads
// subtracted from what was charged. A help for the cashier, never a condition for charging.
import { esCifra, fmt, numero, redondear2, bs, usd } from '../kit/format.js';
import { leerDecimal } from './totales.js';

export const EFECTIVO = 'efectivo';

/** Whether the payment has a cash part: a single cash payment, or a split with a cash method. */
export function conEfectivo({ dividido, metodo1, metodo2 }) {
  return metodo1 === EFECTIVO || (Boolean(dividido) && metodo2 === EFECTIVO);
}

/**
 * Dollars due in cash: the total of a cash payment; for a split, the part (or both parts)
 * paid with cash. `t` are the cart's figures (calcTotales).
 */
export function montoEnEfectivo(t, { dividido, metodo1, metodo2 }) {
  if (!dividido) return metodo1 === EFECTIVO ? numero(t.total) : 0;
  return (metodo1 === EFECTIVO ? numero(t.m1) : 0) + (metodo2 === EFECTIVO ? numero(t.m2) : 0);
}

const centavos = (x) => Math.round(redondear2(x) * 100);

/**
 * What a typed "Recibido" says against `debido` dollars at the rate `bcv`:
 * - null when nothing usable was typed (empty, 0, negative, text);
 * - { recibido, vuelto, vueltoBs } when it covers the amount due;
 * - { recibido, falta, faltaBs } when it does not.
 */
export function calcVuelto(recibidoTxt, debido, bcv) {
  const recibido = leerDecimal(recibidoTxt);
  if (!(recibido > 0) || !esCifra(recibido)) return null;
  const tasa = numero(bcv);
  const diferencia = centavos(recibido) - centavos(numero(debido));
  if (diferencia >= 0) {
    const vuelto = diferencia / 100;
    return { recibido, vuelto, vueltoBs: vuelto * tasa };
  }
  const falta = -diferencia / 100;
  return { recibido, falta, faltaBs: falta * tasa };
}

/** The line under the field: "Vuelto: $7,65 · Bs 707,40", or what is still missing. */
export function vueltoTxt(c) {
  if (!c) return '';
  if ('vuelto' in c) return `Vuelto: ${usd(c.vuelto)} · ${bs(c.vueltoBs)}`;
  return `Falta: ${usd(c.falta)} · ${bs(c.faltaBs)}`;
}

/**
 * The two optional fields a sale keeps of its cash: `recibido` and `vuelto`, only when the
 * amount handed over covered the amount due; else none.
 */
export function camposEfectivo(c) {
  return c && 'vuelto' in c ? { recibido: c.recibido, vuelto: c.vuelto } : {};
}
