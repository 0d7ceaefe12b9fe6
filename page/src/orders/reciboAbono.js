// The receipt of one deposit: the sale the deposit wrote, looked up only when the receipt is
// asked for. A deposit whose sale is not among the sales held in memory (an old one) prints
// the same receipt rebuilt from its payment entry, which kept its amount, method and rate.
import { esRegistro, numero } from '../readers/leer.js';
import { ventaDeAbono } from './encargos.js';

const ORIGEN = 'Encargo';

/** The sale of deposit `pago` of order `e` in `ventas`, else the same sale rebuilt without its number. */
export function ventaDelAbono(ventas, e, pago) {
  const p = esRegistro(pago) ? pago : {};
  if (Array.isArray(ventas) && e?.id !== undefined) {
    const hallada = ventas.find((v) => esRegistro(v) && v.origen === ORIGEN && v.encargoId === e.id && v.ts === p.ts);
    if (hallada) return hallada;
  }
  const venta = ventaDeAbono(e, numero(p.monto), p.method, p.bcv, typeof p.ts === 'number' ? p.ts : undefined, 0);
  delete venta.id;
  return venta;
}
