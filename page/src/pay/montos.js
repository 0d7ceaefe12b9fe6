// Amounts as a payment method reads them: a bolívar method's amount in bolívares at the rate
// of its own sale, with the dollars beside it ("Pago Móvil Bs 834,08 ($9,02)"); a dollar
// method's in dollars. Amounts are kept in dollars; bolívares are only shown.
import { alCentavo, bs, usd } from '../kit/format.js';
import { numero } from '../readers/leer.js';
import { BS, monedaDe, nombreMetodo } from './pay.js';

/** Bolívares of `monto` dollars at `tasa`; null when there is no rate to read it with. */
export function enBs(monto, tasa) {
  const t = numero(tasa);
  return t > 0 ? numero(monto) * t : null;
}

/**
 * The amount as method `m` reads it: "Bs 834,08 ($9,02)" for a bolívar method whose
 * bolívares are known (`montoBs`), else "$9,02".
 */
export function montoDeMetodo(m, monto, montoBs) {
  if (monedaDe(m) === BS && montoBs !== null && montoBs !== undefined) return `${bs(montoBs)} (${usd(monto)})`;
  return usd(monto);
}

/** "Pago Móvil Bs 834,08 ($9,02)", "Zelle $9,02": a part of a payment at its sale's rate. */
export const lineaDePago = (m, monto, tasa) => `${nombreMetodo(m, '—')} ${montoDeMetodo(m, monto, enBs(monto, tasa))}`;

/** An amount of a currency as the drawer reads it: "$20,00", "Bs 500,00". */
export const enMoneda = (moneda, n) => (moneda === BS ? bs(n) : usd(n));

/** A count's difference from what was expected: "Sobrante $2,00", "Faltante Bs 15,50", "Sin diferencia". */
export function diferenciaTxt(moneda, d) {
  const n = alCentavo(d);
  if (n === 0) return 'Sin diferencia';
  return `${n > 0 ? 'Sobrante' : 'Faltante'} ${enMoneda(moneda, Math.abs(n))}`;
}
