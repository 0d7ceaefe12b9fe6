// Cancelling an order: which of its deposit sales can go back through Balance's return.
import { devuelta, esRegistro } from '../readers/leer.js';
import { abonosVigentes } from './encargos.js';

/**
 * The sales of the order's deposits still held, as the page holds them: the sale of each
 * deposit not returned yet, found by its order and time, and not returned in Balance either.
 * A deposit whose sale is older than the page's records has no sale here and is left as it is.
 */
export function ventasADevolver(ventas, e) {
  if (!Array.isArray(ventas) || e?.id === undefined) return [];
  const out = [];
  for (const { p } of abonosVigentes(e)) {
    const v = ventas.find((x) => esRegistro(x) && x.origen === 'Encargo' && x.encargoId === e.id && x.ts === p.ts
      && !devuelta(x) && !out.includes(x));
    if (v) out.push(v);
  }
  return out;
}
