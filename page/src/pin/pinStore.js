// Where the owner PIN lives: "dulce_pin" holds its digest text as it is, without JSON and
// outside the store's writes, so a PIN change neither schedules a backup nor raises the
// storage-full alarm. The storage access is a parameter so the rules run under tests.
import { readRaw, writeRaw } from '../store/index.js';
import { PIN_DEFECTO } from './defaultPin.js';
import { esPinPlano } from './pinRules.js';
import { digerirPin, esDigesto } from './pinDigest.js';

export const CLAVE_PIN = 'dulce_pin';

const almacen = { leer: readRaw, escribir: writeRaw };

function escribirSinFallar(io, texto) {
  try {
    io.escribir(CLAVE_PIN, texto);
  } catch {
    // A failed write leaves the new PIN in force for this run only.
  }
}

/** The PIN in force at start: the stored digest or plain PIN, else the default. */
export function leerPinInicial(io = almacen) {
  let texto = null;
  try {
    texto = io.leer(CLAVE_PIN);
  } catch {
    texto = null;
  }
  return esDigesto(texto) || esPinPlano(texto) ? texto : PIN_DEFECTO;
}

/**
 * Replaces a plain PIN kept by an earlier store, backup or export with its digest, and
 * returns the text to hold from now on. Anything else is returned unchanged; so is the
 * plain PIN when it cannot be digested here.
 */
export async function migrarPin(pinEnVigor, io = almacen) {
  if (!esPinPlano(pinEnVigor)) return pinEnVigor;
  let guardado = null;
  try {
    guardado = io.leer(CLAVE_PIN);
  } catch {
    return pinEnVigor;
  }
  if (guardado !== pinEnVigor) return pinEnVigor;
  return guardarPin(pinEnVigor, io);
}

/**
 * Stores the digest of the new PIN and returns the text to hold in memory. Without
 * WebCrypto nothing is stored (the PIN itself is never written) and the plain PIN is
 * held for this run.
 */
export async function guardarPin(nuevo, io = almacen) {
  let digesto;
  try {
    digesto = await digerirPin(nuevo);
  } catch {
    return nuevo;
  }
  escribirSinFallar(io, digesto);
  return digesto;
}
