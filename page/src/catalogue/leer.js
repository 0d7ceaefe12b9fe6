// Lenient reading of stored catalogue values, on top of the shared readers. A stored value
// of the wrong shape counts as its default, so a damaged record never takes a screen down.
import { esRegistro, numero, texto } from '../readers/leer.js';
import { INGREDIENTES_INIT, PRODUCTOS_INIT } from './seed.js';
import { CATS, EMOJI_ING, EMOJI_PRODUCTO } from './vocab.js';

/** A stock (shop window or pantry): a number below 0 cannot be held and counts as 0. */
export const existencia = (v) => Math.max(0, numero(v));

/** The records of a stored list; a value that is not a list counts as `defecto`. */
function registros(v, defecto) {
  return Array.isArray(v) ? v.filter(esRegistro) : defecto;
}

export const leerIngs = (v) => registros(v, INGREDIENTES_INIT);
export const leerProductos = (v) => registros(v, PRODUCTOS_INIT);

export const nombreDe = (r) => texto(r?.name);
export const unidadDe = (ing) => texto(ing?.unit);
export const emojiIng = (ing) => texto(ing?.emoji) || EMOJI_ING;
export const emojiProducto = (p) => texto(p?.emoji) || EMOJI_PRODUCTO;
/** The category of a product; one missing or empty counts as the first, a new product's. */
export const catDe = (p) => texto(p?.cat) || CATS[0];
/** A photo is a data URL of an image; anything else counts as none. */
export const fotoDe = (p) => (typeof p?.img === 'string' && p.img.startsWith('data:image/') ? p.img : '');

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
