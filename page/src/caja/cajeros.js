// The shop's cashiers ("dulce_cajeros"): each with a name and a 4-digit PIN of their own,
// kept as its PBKDF2 digest like the owner's. The owner is always a cashier too ("Dueño"),
// with the owner PIN; it is not stored in the list. A cashier is never deleted, only
// deactivated, so every sale keeps naming who made it.
import { esRegistro, registros, texto } from '../readers/leer.js';

export const DUENO = 'dueno';
export const NOMBRE_DUENO = 'Dueño';
export const MAX_NOMBRE = 40;

export const ERROR_NOMBRE = 'Escribe el nombre del cajero.';
export const ERROR_NOMBRE_LARGO = `El nombre puede tener hasta ${MAX_NOMBRE} letras.`;
export const ERROR_NOMBRE_REPETIDO = 'Ya hay un cajero con ese nombre.';
export const ERROR_PIN_FORMATO = 'El PIN del cajero es de 4 números.';
export const ERROR_PIN_DISTINTO = 'Los dos PIN no coinciden.';
export const ERROR_PIN_EN_USO = 'Ese PIN ya lo usa otro cajero.';
export const ERROR_DESACTIVAR_ABIERTO = 'No se puede desactivar: tiene la caja abierta. Cierra su turno primero.';

const esId = (id) => Number.isFinite(id);

/** The cashiers of a stored value: records with an id and a name; anything else is left out. */
export function leerCajeros(v) {
  return registros(v)
    .filter((c) => esId(c.id) && texto(c.nombre).trim() !== '')
    .map((c) => ({ ...c, nombre: texto(c.nombre).trim(), activo: c.activo !== false }));
}

/** Who may open the drawer: the owner first, then every active cashier in the list's order. */
export function elegibles(cajeros) {
  return [{ id: DUENO, nombre: NOMBRE_DUENO }, ...leerCajeros(cajeros).filter((c) => c.activo)];
}

/** The name a record's `cajero` stands for; "—" for one no longer known. */
export function nombreCajero(cajeros, id) {
  if (id === DUENO) return NOMBRE_DUENO;
  return leerCajeros(cajeros).find((c) => c.id === id)?.nombre ?? '—';
}

const mismoNombre = (a, b) => a.trim().toLocaleLowerCase('es') === b.trim().toLocaleLowerCase('es');

/** Why a name cannot be a cashier's (`excepto`: the cashier being renamed), or null. */
export function errorNombre(nombre, cajeros, excepto = null) {
  const n = texto(nombre).trim();
  if (n === '') return ERROR_NOMBRE;
  if (n.length > MAX_NOMBRE) return ERROR_NOMBRE_LARGO;
  if (mismoNombre(n, NOMBRE_DUENO) || leerCajeros(cajeros).some((c) => c.id !== excepto && mismoNombre(c.nombre, n))) {
    return ERROR_NOMBRE_REPETIDO;
  }
  return null;
}

/** Why a typed PIN and its repetition cannot be a cashier's PIN (before checking who uses it), or null. */
export function errorPin(pin, repetido) {
  if (!/^[0-9]{4}$/.test(texto(pin))) return ERROR_PIN_FORMATO;
  if (pin !== repetido) return ERROR_PIN_DISTINTO;
  return null;
}

/**
 * Whether `pin` opens another cashier's drawer or the owner's screens: `coincide(pin, digest)`
 * checks one (PBKDF2, so each costs a moment). `excepto`: the cashier whose PIN changes.
 */
export async function pinEnUso(pin, cajeros, pinDueno, coincide, excepto = null) {
  if (await coincide(pin, pinDueno)) return true;
  for (const c of leerCajeros(cajeros)) {
    if (c.id === excepto) continue;
    // eslint-disable-next-line no-await-in-loop
    if (await coincide(pin, c.pin)) return true;
  }
  return false;
}

/** A new cashier made at `ahora` with the digest of their PIN. */
export const nuevoCajero = (nombre, digesto, ahora) => ({ id: ahora, ts: ahora, nombre: texto(nombre).trim(), pin: digesto, activo: true });

/** Updater: the new cashier at the end of the list. */
export const agregarCajero = (c) => (prev) => [...registros(prev), c];

/** Updater: cashier `id` changed by `cambios`; the others stay the same records. */
export const cambiarCajero = (id, cambios) => (prev) =>
  registros(prev).map((c) => (c.id === id ? { ...c, ...cambios } : c));

/** Why cashier `id` cannot be deactivated now (their shift is open), or null. */
export const errorDesactivar = (id, turnoAbierto) => (esRegistro(turnoAbierto) && turnoAbierto.cajero === id ? ERROR_DESACTIVAR_ABIERTO : null);

export const ERROR_CLAVE_DE_CAJERO = 'Esa clave ya la usa un cajero para abrir la caja. Elige otra.';

/**
 * The owner's new PIN through `cambiarPin`, refused (an error carrying `mensaje`) when it is a
 * cashier's: a cashier's PIN must never open the owner's screens.
 */
export const cambiarPinDueno = (cambiarPin, cajeros, coincide) => async (nuevo) => {
  for (const c of leerCajeros(cajeros)) {
    // eslint-disable-next-line no-await-in-loop
    if (await coincide(nuevo, c.pin)) throw Object.assign(new Error(ERROR_CLAVE_DE_CAJERO), { mensaje: ERROR_CLAVE_DE_CAJERO });
  }
  return cambiarPin(nuevo);
};
