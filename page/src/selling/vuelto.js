// Change due at the counter: the cash the customer hands over against the cash part of the
// sale, in the currency of the cash method chosen ("Efectivo $" in dollars, "Efectivo Bs" in
// bolívares at the sale's rate), and the change in the currency the cashier gives it in.
// Worked in the cents the screen shows, so "Vuelto" is exactly what the cashier reads
// subtracted from what was charged. A help for the cashier, never a condition for charging.
import { alCentavo, bs, esCifra, numero, usd } from '../kit/format.js';
import { BS, USD, esEfectivo, monedaDe } from '../pay/pay.js';
import { leerDecimal } from './totales.js';

/** The cash method the customer hands money over for: the first cash method chosen, or null. */
export function metodoEntregado({ dividido, metodo1, metodo2 }) {
  if (esEfectivo(metodo1)) return metodo1;
  if (dividido && esEfectivo(metodo2)) return metodo2;
  return null;
}

/** Whether the payment has a cash part: a single cash payment, or a split with a cash method. */
export const conEfectivo = (cobro) => metodoEntregado(cobro) !== null;

/**
 * Dollars due in the cash handed over: the total of a cash payment; for a split, the part
 * (or both parts) paid in cash of the handed-over currency. `t` are the cart's figures.
 */
export function montoEnEfectivo(t, cobro) {
  const entregado = metodoEntregado(cobro);
  if (!entregado) return 0;
  const moneda = monedaDe(entregado);
  const en = (m) => esEfectivo(m) && monedaDe(m) === moneda;
  if (!cobro.dividido) return numero(t.total);
  return (en(cobro.metodo1) ? numero(t.m1) : 0) + (en(cobro.metodo2) ? numero(t.m2) : 0);
}

const centavos = (x) => Math.round(alCentavo(x) * 100);

/**
 * What a typed "Recibido" says against `debido` dollars at the rate `bcv`, the cash handed
 * over in `moneda` and the change given in `vueltoEn` (the same currency unless the cashier
 * says otherwise):
 * - null when nothing usable was typed (empty, 0, negative, text), or bolívares without a rate;
 * - { moneda, recibido, vueltoEn, vuelto, vueltoUsd, vueltoBs } when it covers the amount due
 *   (`vuelto` in `vueltoEn`);
 * - { moneda, recibido, faltaUsd, faltaBs } when it does not.
 */
export function calcVuelto(recibidoTxt, debido, bcv, { moneda = USD, vueltoEn = moneda } = {}) {
  const recibido = leerDecimal(recibidoTxt);
  if (!(recibido > 0) || !esCifra(recibido)) return null;
  const tasa = numero(bcv);
  if (moneda === BS && !(tasa > 0)) return null;
  // The difference in cents of the currency handed over, as the screen shows what is due.
  const debidoEn = moneda === BS ? numero(debido) * tasa : numero(debido);
  const diferencia = (centavos(recibido) - centavos(debidoEn)) / 100;
  const aUsd = (x) => (moneda === BS ? alCentavo(x / tasa) : x);
  const aBs = (x) => (moneda === BS ? x : x * tasa);
  if (diferencia < 0) return { moneda, recibido, faltaUsd: aUsd(-diferencia), faltaBs: aBs(-diferencia) };
  const vueltoUsd = aUsd(diferencia);
  const vueltoBs = moneda === BS ? diferencia : alCentavo(diferencia * tasa);
  const en = vueltoEn === BS && tasa > 0 ? BS : vueltoEn === USD ? USD : moneda;
  return { moneda, recibido, vueltoEn: en, vuelto: en === BS ? vueltoBs : vueltoUsd, vueltoUsd, vueltoBs };
}

/**
 * The line under the field, the currency given first: "Vuelto: $7,65 · Bs 707,40",
 * "Vuelto: Bs 91,42 ($0,99)", or what is still missing.
 */
export function vueltoTxt(c) {
  if (!c) return '';
  if (!('vuelto' in c)) {
    return c.moneda === BS ? `Falta: ${bs(c.faltaBs)} (${usd(c.faltaUsd)})` : `Falta: ${usd(c.faltaUsd)} · ${bs(c.faltaBs)}`;
  }
  return c.vueltoEn === BS ? `Vuelto: ${bs(c.vueltoBs)} (${usd(c.vueltoUsd)})` : `Vuelto: ${usd(c.vueltoUsd)} · ${bs(c.vueltoBs)}`;
}

/**
 * The fields a sale keeps of its cash, only when what was handed over covered the amount due:
 * `recibido` (dollars) or `recibidoBs` (bolívares) as handed over, and `vuelto` (dollars) or
 * `vueltoBs` (bolívares) as the change was given. None otherwise.
 */
export function camposEfectivo(c) {
  if (!c || !('vuelto' in c)) return {};
  return {
    [c.moneda === BS ? 'recibidoBs' : 'recibido']: c.recibido,
    [c.vueltoEn === BS ? 'vueltoBs' : 'vuelto']: c.vuelto,
  };
}

/**
 * What was typed in "Recibido", when it was typed for the currency now handed over (`moneda`);
 * dollars typed before a change to bolívar cash are not read as bolívares. Empty otherwise.
 */
export function recibidoEn({ recibido, recibidoMoneda }, moneda) {
  return (recibidoMoneda ?? USD) === moneda ? recibido ?? '' : '';
}
