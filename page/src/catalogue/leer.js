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

