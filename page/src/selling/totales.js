// The cart's figures, worked out again on every change: subtotal, discount, IVA after the
// discount, the packaging charge, the total, the two split amounts and the cost of the sale.
// Nothing is rounded here; rounding is for display only.
import { numero, redondear2 } from '../kit/format.js';
import { EMPAQUE_DEFAULT, leerTaxCfg, precioEmpaque } from '../settings/defaults.js';
import { esRegistro } from '../readers/leer.js';
import { numCampo } from '../kit/campos.js';

/** A typed amount, read as every field of the page reads one ("1,5", "1.000"); empty or unreadable is 0. */
export const leerDecimal = (v) => numCampo(v);

/**
 * The packaging settings as the register uses them: "costo" or else "cobrar", and the price
 * as a number (a stored text is read, anything unreadable is 0). A stored value that is not
 * a record counts as the defaults.
 */
export function leerEmpaque(e) {
  const r = esRegistro(e) ? e : EMPAQUE_DEFAULT;
  return { modo: r.modo === 'costo' ? 'costo' : 'cobrar', precio: precioEmpaque(r) };
}

/** The IVA settings: the rate (never below 0) and whether it applies. */
export function leerIva(taxCfg) {
  const t = leerTaxCfg(taxCfg);
  return { ivaOn: t.ivaOn, ivaPct: Math.max(0, numero(t.ivaPct)) };
}

export const DESC_DOLAR = '$';
export const DESC_PCT = '%';

/**
 * Figures of a cart.
 * - `cart`: lines { price, cost, qty }
 * - `descModo`: "$" or "%"; `descValor`: the typed discount
 * - `taxCfg`, `empaqueCfg`: the stored settings
 * - `conEmpaque`: the packaging box is ticked
 * - `monto1`: the typed first split amount
 */
export function calcTotales({ cart = [], descModo = DESC_DOLAR, descValor = '', taxCfg, empaqueCfg, conEmpaque = false, monto1 = '' }) {
  let subtotal = 0;
  let costoBienes = 0;
  let unidades = 0;
  for (const l of cart) {
    subtotal += l.price * l.qty;
    costoBienes += l.cost * l.qty;
    unidades += l.qty;
  }

  const dv = leerDecimal(descValor);
  const pedido = descModo === DESC_PCT ? (subtotal * dv) / 100 : dv;
  const descuento = Math.min(subtotal, Math.max(0, pedido));
  const subDesc = subtotal - descuento;

  const { ivaOn, ivaPct } = leerIva(taxCfg);
  const iva = ivaOn ? (subDesc * ivaPct) / 100 : 0;

  const empaque = leerEmpaque(empaqueCfg);
  const marcado = Boolean(conEmpaque) && empaque.precio > 0;
  const bolsa = marcado && empaque.modo === 'cobrar' ? empaque.precio : 0;
  const total = subDesc + iva + bolsa;

  const m1 = Math.min(total, Math.max(0, leerDecimal(monto1)));
  const m2 = Math.max(0, total - m1);

  const cost = costoBienes + (marcado && empaque.modo === 'costo' ? empaque.precio : 0);

  return { subtotal, dv, descuento, subDesc, ivaPct, iva, bolsa, total, m1, m2, cost, unidades };
}

/**
 * A split payment can be charged only when both parts are above 0 as money: a remainder
 * left by binary fractions (9.78 typed against 9.780000000000001) is no second part.
 */
export const divisionValida = (t) => redondear2(t.m1) > 0 && redondear2(t.m2) > 0;
