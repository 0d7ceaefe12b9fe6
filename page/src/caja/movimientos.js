// Cash put into or taken out of the drawer during a shift ("dulce_movcaja"): change brought
// in, a supplier paid, money moved to the safe. Each in its own currency, with its reason.
import { registros, texto } from '../readers/leer.js';
import { BS, USD } from '../pay/pay.js';

export const ENTRADA = 'entrada';
export const SALIDA = 'salida';
export const MOTIVOS = Object.freeze(['Cambio', 'Pago a proveedor', 'Retiro a caja fuerte']);
export const MAX_MOTIVO = 80;
export const ERROR_MOTIVO = 'Elige o escribe el motivo.';

/** The movements of a stored value. */
export const leerMovimientos = (v) => registros(v).filter((m) => Number.isFinite(m.id));

/** Why a reason cannot be kept, or null. */
export function errorMotivo(motivo) {
  const t = texto(motivo).trim();
  if (t === '') return ERROR_MOTIVO;
  if (t.length > MAX_MOTIVO) return `El motivo puede tener hasta ${MAX_MOTIVO} letras.`;
  return null;
}

/** A movement made at `ahora` in shift `turno` by its cashier. */
export function crearMovimiento({ tipo, monto, moneda, motivo, turno, ahora }) {
  return {
    id: ahora,
    ts: ahora,
    tipo: tipo === SALIDA ? SALIDA : ENTRADA,
    monto,
    moneda: moneda === BS ? BS : USD,
    motivo: texto(motivo).trim(),
    cajero: turno.cajero,
    turno: turno.id,
  };
}

/** Updater: the new movement at the front. */
export const anteponerMovimiento = (m) => (prev) => [m, ...registros(prev)];
