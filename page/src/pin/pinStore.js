// Where the owner PIN lives: "dulce_pin" holds its digest text as it is, without JSON and
// outside the store's writes, so a PIN change neither schedules a backup nor raises the
// storage-full alarm. The storage access is a parameter so the rules run under tests.
import { readRaw, writeRaw, store } from '../store/index.js';
import { ZUMI_PREFIX } from '../store/constants.js';
import { PIN_DEFECTO } from './defaultPin.js';
import { esPinPlano } from './pinRules.js';
import { digerirPin, esDigesto } from './pinDigest.js';
import { PIN_ILEGIBLE } from './pinIlegible.js';

export const CLAVE_PIN = 'dulce_pin';

// The records that tell a shop in use from a first start (read from memory, at no cost).
const CLAVES_DE_REGISTROS = [
  'productos', 'ings', 'encargos', 'ventas', 'gastos', 'devoluciones', 'cierres', 'gastosfijos',
  'perfil', 'taxcfg', 'empaque', 'finanzas', 'bcv', 'theme',
].map((k) => ZUMI_PREFIX + k);

const NADA = Symbol('nada');
function hayRegistros() {
  return CLAVES_DE_REGISTROS.some((clave) => store.get(clave, NADA) !== NADA);
}

const almacen = { leer: readRaw, escribir: writeRaw, hayRegistros };

function escribirSinFallar(io, texto) {
  try {
    io.escribir(CLAVE_PIN, texto);
  } catch {
    // A failed write leaves the new PIN in force for this run only.
  }
}

/**
 * The PIN in force at start: the stored digest or plain PIN; the default while none is stored
 * (or on a first start). A stored text that cannot be read, once the shop has records, gives
 * PIN_ILEGIBLE: the owner's screens stay locked rather than offer a new PIN to anyone.
 */
export function leerPinInicial(io = almacen) {
  let texto = null;
  try {
    texto = io.leer(CLAVE_PIN);
  } catch {
    texto = null;
  }
  if (esDigesto(texto) || esPinPlano(texto)) return texto;
  if (texto === null || texto === undefined || texto === '') return PIN_DEFECTO;
  let registros = false;
  try {
    registros = Boolean(io.hayRegistros?.());
  } catch {
    registros = true;
  }
  return registros ? PIN_ILEGIBLE : PIN_DEFECTO;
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
