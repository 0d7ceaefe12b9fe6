// The finance settings and the arithmetic over them: the goals section (finance) and the
// price traffic light of the product editor (catalogue) both read them, so they sit below
// both. "None" is null, distinct from 0: a break-even of 0 (no fixed costs) is a real answer.
import { numero, alCentavo } from '../kit/format.js';
import { esRegistro } from '../readers/leer.js';
import { AMARILLO, ROJO, VERDE } from '../kit/tonos.js';

export const FZ_COLOR = Object.freeze({ rojo: ROJO, amarillo: AMARILLO, verde: VERDE });
export const FZ_TXT = Object.freeze({ rojo: 'pierdes o casi', amarillo: 'ajustado', verde: 'margen sano' });

export const FINANZAS_DEFAULT = Object.freeze({
  margenManual: null,
  semaforo: Object.freeze({ amarillo: 50, verde: 65 }),
});

// A margin or a sales figure given as text (a typed manual margin) counts when numeric.
function positivo(v) {
  if (v === null || v === undefined || v === '') return null;
  const n = Number(v);
  return Number.isFinite(n) && n > 0 ? n : null;
}

// Sales or a price: an amount above $0.00.
function montoPositivo(v) {
  const n = positivo(v);
  return n !== null && alCentavo(n) > 0 ? n : null;
}

const finitoONada = (x) => (Number.isFinite(x) ? x : null);

/** Contribution margin in percent: (sales − cost) / sales × 100; none without sales. */
export function fzMargenReal(ventas, costo) {
  const v = montoPositivo(ventas);
  return v === null ? null : finitoONada(((v - numero(costo)) * 100) / v);
}

/** Monthly sales that cover the fixed costs; none unless the margin is above 0. */
export function fzPuntoEquilibrio(fijos, margen) {
  const m = positivo(margen);
  return m === null ? null : finitoONada((numero(fijos) * 100) / m);
}

/** Monthly sales that cover the fixed costs and leave the desired profit. */
export function fzVentasParaGanancia(fijos, ganancia, margen) {
  const m = positivo(margen);
  return m === null ? null : finitoONada(((numero(fijos) + numero(ganancia)) * 100) / m);
}

function umbral(v, defecto) {
  if (v === null || v === undefined || v === '') return defecto;
  const n = Number(v);
  return Number.isFinite(n) ? n : defecto;
}

/**
 * Traffic light of a price against its cost: { nivel, m } with the gross margin m in
 * percent, "rojo" below `amarillo`, "amarillo" below `verde`, else "verde"; none when the
 * price is not a number above 0.
 */
export function fzSemaforo(precio, costo, umbrales = FINANZAS_DEFAULT.semaforo) {
  const p = montoPositivo(precio);
  if (p === null) return null;
  // Multiplying first keeps margins such as 65 exact, so a threshold is met exactly.
  const m = ((p - numero(costo)) * 100) / p;
  if (!Number.isFinite(m)) return null;
  const amarillo = umbral(umbrales?.amarillo, FINANZAS_DEFAULT.semaforo.amarillo);
  const verde = umbral(umbrales?.verde, FINANZAS_DEFAULT.semaforo.verde);
  const nivel = m < amarillo ? 'rojo' : m < verde ? 'amarillo' : 'verde';
  return { nivel, m };
}

/**
 * The finance settings as readers use them: `margenManual` kept as stored (text, or null
 * when absent), thresholds as numbers with the defaults for missing ones. Other fields
 * pass through.
 */
export function leerFinanzas(v) {
  const r = esRegistro(v) ? v : {};
  const mm = r.margenManual;
  const sem = r.semaforo !== null && typeof r.semaforo === 'object' ? r.semaforo : {};
  return {
    ...r,
    margenManual: typeof mm === 'string' ? mm : typeof mm === 'number' && Number.isFinite(mm) ? String(mm) : null,
    semaforo: {
      ...sem,
      amarillo: umbral(sem.amarillo, FINANZAS_DEFAULT.semaforo.amarillo),
      verde: umbral(sem.verde, FINANZAS_DEFAULT.semaforo.verde),
    },
  };
}
