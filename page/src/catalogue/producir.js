// Production of batches: the stepper's limits, what leaves the pantry, and the two list
// changes that make it (ingredients out, units into the shop window).
import { consumirTandas, lineasReceta, rindeDe, stockOf } from './costos.js';
import { emojiIng, existencia, leerIngs, leerProductos, nombreDe, unidadDe } from './leer.js';
import { guardarEn } from '../readers/leer.js';

/** The count in use: the chosen count kept within 1 and the batches possible. */
export function cuentaEnUso(cuenta, max) {
  return Math.max(1, Math.min(max, cuenta));
}

/** One row per recipe line: what n batches take, what the pantry holds, and whether it falls short. */
export function lineasProducir(p, ings, n) {
  return lineasReceta(p).map((l) => {
    const ing = ings.find((x) => x.id === l.i);
    const toma = l.q * n;
    const hay = ing ? existencia(ing.stock) : 0;
    return {
      i: l.i,
      emoji: ing ? emojiIng(ing) : '⚠️',
      nombre: ing ? nombreDe(ing) : 'Ingrediente eliminado',
      unidad: ing ? unidadDe(ing) : '',
      toma,
      hay,
      falta: hay < toma,
    };
  });
}

/** The pantry after making n batches of `p` (an updater over the stored list). */
export const tomarIngredientes = (p, n) => (prev) => consumirTandas(leerIngs(prev), p, n);

/**
 * The product list with `p`'s shop-window stock raised by rinde × n (an updater over the
 * stored list). The change applies to the product as it stands in the list now.
 */
export const sumarVitrina = (p, n) => (prev) => {
  const lista = leerProductos(prev);
  const actual = lista.includes(p) ? p : (lista.find((x) => x.id === p.id) ?? p);
  return guardarEn(lista, { ...actual, stock: stockOf(actual) + rindeDe(p) * n }, actual);
};
