// What a cash field (a float, a count, a movement) holds: a number of the currency, or why it
// is refused beside the field. Money typed at the drawer is never negative and never guessed.
import { esCifra, leerEscrito } from '../kit/format.js';

export const ERROR_VACIO = 'Escribe un monto (0 si no hay).';
export const ERROR_NEGATIVO = 'El monto no puede ser negativo.';
export const ERROR_NUMERO = 'Escribe solo números (por ejemplo 20 o 20,50).';
export const ERROR_CERO = 'Escribe un monto mayor que 0.';

/**
 * { valor } for a usable amount, else { error } with the text shown beside the field. With
 * `mayorQueCero` (a movement), 0 is refused too.
 */
export function leerMonto(texto, { mayorQueCero = false } = {}) {
  const t = typeof texto === 'string' ? texto.trim() : typeof texto === 'number' ? String(texto) : '';
  if (t === '') return { error: ERROR_VACIO };
  if (/^[-−]/.test(t)) return { error: ERROR_NEGATIVO };
  // Only a number, with its marks: "20", "20,50", "1.250,00", "20.5"; nothing after it.
  if (!/^[0-9.,]+$/.test(t)) return { error: ERROR_NUMERO };
  const valor = leerEscrito(t);
  if (!esCifra(valor)) return { error: ERROR_NUMERO };
  if (mayorQueCero && !(valor > 0)) return { error: ERROR_CERO };
  return { valor };
}
