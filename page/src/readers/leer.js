// Lenient reading of stored values, shared by every area: a value of the wrong shape
// counts as its default (an empty list, an empty text, 0), so a damaged record never
// takes a screen down. Area readers (catalogue/leer.js, orders/encargos.js …) build on these.
import { numero } from '../kit/format.js';

export { numero };

/** A record: an object that is not a list. */
export const esRegistro = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

// The list itself when every element is a record: a copy of 100,000 sales at every redraw
// cost more than the figures drawn from them. Callers never change what they are given.
function soloRegistros(v) {
  if (!Array.isArray(v)) return [];
  for (let i = 0; i < v.length; i++) if (!esRegistro(v[i])) return v.filter(esRegistro);
  return v;
}

/** The records of a stored list; anything that is not a list has none. Read only. */
export const registros = soloRegistros;

/** A list field of a record (items, pagos, recipe): its elements that are records. Read only. */
export const lista = soloRegistros;

/** A display text: texts as they are, finite numbers written out, anything else empty. */
export function texto(v) {
  if (typeof v === 'string') return v;
  if (typeof v === 'number' && Number.isFinite(v)) return String(v);
  return '';
}

/** A returned sale counts in no figure. */
export const devuelta = (v) => v?.devuelta === true;

/**
 * The number a sale or an order shows and prints: the last five digits of its id, leading
 * zeros kept. Ids are whole milliseconds, stored as a number or as a text of digits; any
 * other id (a fraction, a sign, a word) has no digits to give and shows no number, so the
 * receipt, the Balance list and the return question always agree on one sale.
 */
export function nroDe(id) {
  let digitos = '';
  if (typeof id === 'number' && Number.isSafeInteger(id) && id >= 0) digitos = String(id);
  else if (typeof id === 'string' && /^\d+$/.test(id)) digitos = id;
  return digitos.slice(-5);
}

/**
 * Replaces the record with the same `id`, or appends it when none has it. When the record
 * being edited (`original`) is still in the list, it is the one replaced, even without an id.
 */
export function guardarEn(lista, registro, original) {
  let i = original ? lista.indexOf(original) : -1;
  if (i < 0) i = lista.findIndex((r) => r.id === registro.id);
  if (i < 0) return [...lista, registro];
  const nueva = lista.slice();
  nueva[i] = registro;
  return nueva;
}

/** The list without `registro`: the record itself, and any record with its `id`. */
export function quitarDe(lista, registro) {
  const id = registro?.id;
  const tieneId = id !== undefined && id !== null && id !== '';
  return lista.filter((r) => r !== registro && !(tieneId && r.id === id));
}
