// The traffic-light thresholds the product editor grades prices with: read (never written)
// from the finance settings, with their defaults for anything missing.
import { store } from '../store/index.js';
import { FINANZAS_DEFAULT, leerFinanzas } from '../settings/formulas.js';

export function leerUmbrales() {
  return leerFinanzas(store.get('dulce_finanzas', FINANZAS_DEFAULT)).semaforo;
}
