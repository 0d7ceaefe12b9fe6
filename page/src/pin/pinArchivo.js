// A PIN that comes from a file (an export, an older automatic backup) on its way into the
// records: a plain PIN is digested first, so no file the program writes ever holds it in clear.
import { esPinPlano } from './pinRules.js';
import { digerirPin } from './pinDigest.js';

/**
 * The digest text of a plain PIN of 4 to 6 digits; null for anything else, and when it cannot
 * be made here (no WebCrypto), so the plain PIN is never stored instead.
 */
export async function digerirPinPlano(texto, iteraciones = undefined) {
  if (!esPinPlano(texto)) return null;
  try {
    return await digerirPin(texto, iteraciones);
  } catch {
    return null;
  }
}
