// The business data the shell adds to each printed record.
import { leerPerfil } from '../settings/defaults.js';

/** `negocio` (the shop name) and the whole profile, missing fields read as empty. */
export function datosNegocio(perfil) {
  const p = leerPerfil(perfil);
  return { negocio: p.nombre, perfil: p };
}

/**
 * The rate a sale receipt converts with: the sale's own rate when it kept one, else the rate
 * in force. A stored 0 (or anything that is not a positive number) means it kept none.
 */
export function tasaDelRecibo(registro, tasaEnVigor) {
  const propia = registro?.bcv;
  const n = typeof propia === 'number' || typeof propia === 'string' ? Number(propia) : NaN;
  return Number.isFinite(n) && n > 0 ? n : tasaEnVigor;
}

const campos = (registro) => (registro && typeof registro === 'object' ? registro : {});

export function datosRecibo(venta, perfil, tasaEnVigor) {
  return { ...campos(venta), ...datosNegocio(perfil), bcv: tasaDelRecibo(venta, tasaEnVigor) };
}

export function datosEncargo(encargo, perfil, tasaEnVigor) {
  return { ...campos(encargo), ...datosNegocio(perfil), bcv: tasaEnVigor };
}

/** Balance and daily closing: the record plus the business. */
export function datosConNegocio(registro, perfil) {
  return { ...campos(registro), ...datosNegocio(perfil) };
}
