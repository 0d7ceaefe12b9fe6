// The stored form of the owner PIN: PBKDF2-SHA-256 with a random salt, written as
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>". The text starts with letters,
// so it can never be taken for a plain PIN of 4 to 6 digits. The iteration count travels
// in the text, so it can be raised later without breaking stored PINs.
import { PIN_DEFECTO } from './defaultPin.js';
import { esPinPlano } from './pinRules.js';
import { PIN_ILEGIBLE } from './pinIlegible.js';

// OWASP's figure for PBKDF2-HMAC-SHA256; about 0.1 s per unlock in the web view (make bench).
export const PIN_ITERACIONES = 600000;
const SAL_BYTES = 16;
const HASH_BYTES = 32;
const ETIQUETA = 'pbkdf2-sha256';
// Bounds on a stored count: a tampered text must not freeze the page for minutes.
const ITERACIONES_MIN = 1;
const ITERACIONES_MAX = 10_000_000;

const B64 = /^(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$/;

function aBase64(bytes) {
  let bin = '';
  for (const b of bytes) bin += String.fromCharCode(b);
  return btoa(bin);
}

function deBase64(texto) {
  if (!texto || !B64.test(texto)) return null;
  const bin = atob(texto);
  const bytes = new Uint8Array(bin.length);
  for (let i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i);
  return bytes;
}

/** The parts of a digest text, or null when the text is not one we can check against. */
export function leerDigesto(texto) {
  if (typeof texto !== 'string') return null;
  const partes = texto.split('$');
  if (partes.length !== 4 || partes[0] !== ETIQUETA || !/^[1-9][0-9]{0,7}$/.test(partes[1])) return null;
  const iteraciones = Number(partes[1]);
  if (iteraciones < ITERACIONES_MIN || iteraciones > ITERACIONES_MAX) return null;
  const sal = deBase64(partes[2]);
  const hash = deBase64(partes[3]);
  if (!sal || sal.length < 8 || !hash || hash.length !== HASH_BYTES) return null;
  return { iteraciones, sal, hash };
}

export function esDigesto(texto) {
  return leerDigesto(texto) !== null;
}

async function derivar(pin, sal, iteraciones) {
  const { subtle } = globalThis.crypto;
  const clave = await subtle.importKey('raw', new TextEncoder().encode(pin), 'PBKDF2', false, ['deriveBits']);
  const bits = await subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt: sal, iterations: iteraciones }, clave, HASH_BYTES * 8);
  return new Uint8Array(bits);
}

// Looks at every byte whatever the first difference, so timing says nothing about it.
function igualesTiempoFijo(a, b) {
  if (a.length !== b.length) return false;
  let diferencia = 0;
  for (let i = 0; i < a.length; i++) diferencia |= a[i] ^ b[i];
  return diferencia === 0;
}

/** Digest text of `pin` with a new random salt. Rejects only when WebCrypto is missing. */
export async function digerirPin(pin, iteraciones = PIN_ITERACIONES) {
  const sal = globalThis.crypto.getRandomValues(new Uint8Array(SAL_BYTES));
  const hash = await derivar(String(pin), sal, iteraciones);
  return `${ETIQUETA}$${iteraciones}$${aBase64(sal)}$${aBase64(hash)}`;
}

/**
 * Whether the typed `texto` opens with the PIN in force, which is a digest text or a
 * plain PIN (the default, or one not yet digested). Never rejects: anything unreadable
 * is simply no match.
 */
export async function pinCoincide(texto, pinEnVigor) {
  if (typeof texto !== 'string') return false;
  try {
    if (esPinPlano(pinEnVigor)) {
      const cod = new TextEncoder();
      return igualesTiempoFijo(cod.encode(texto), cod.encode(pinEnVigor));
    }
    const d = leerDigesto(pinEnVigor);
    if (!d) return false;
    return igualesTiempoFijo(await derivar(texto, d.sal, d.iteraciones), d.hash);
  } catch {
    return false;
  }
}

/**
 * True while the owner has not chosen a PIN: the default PIN is in force, plainly or
 * digested. A PIN text that cannot be read also counts when nothing else is stored (a first
 * start); once the shop has records it is PIN_ILEGIBLE, which never counts.
 */
export async function pinNoElegido(pinEnVigor) {
  if (pinEnVigor === PIN_ILEGIBLE) return false;
  if (esPinPlano(pinEnVigor)) return pinEnVigor === PIN_DEFECTO;
  if (!esDigesto(pinEnVigor)) return true;
  return pinCoincide(PIN_DEFECTO, pinEnVigor);
}
