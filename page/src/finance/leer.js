// Lenient reading of the stored lists the finance screens use: a list of the wrong shape
// counts as empty, and elements that are not records are skipped.
import { numero } from '../kit/format.js';

export { numero };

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

/** A list field of a record (items, pagos): its elements that are records. Read only. */
export const lista = soloRegistros;

/** A display text: texts as they are, finite numbers written out, anything else empty. */
export function texto(v) {
  if (typeof v === 'string') return v;
  if (typeof v === 'number' && Number.isFinite(v)) return String(v);
  return '';
}

/** A returned sale counts in no figure. */
export const devuelta = (v) => v?.devuelta === true;

/** Receipt number: the last five characters of the id written in decimal. */
export const nroDe = (id) => texto(id).slice(-5);
