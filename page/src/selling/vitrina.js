// What the shop window shows: the category chips and the products that pass the filters.
import { CATS } from '../catalogue/vocab.js';
import { catDe, nombreDe } from '../catalogue/leer.js';

export const TODAS = 'Todas';

/** "Todas", then each category of CATS that at least one product has, in CATS order. */
export function chipsCategorias(productos) {
  const presentes = new Set(productos.map(catDe));
  return [TODAS, ...CATS.filter((c) => presentes.has(c))];
}

/**
 * Products of the chosen chip whose name holds the search text (trimmed, lower case,
 * accents as typed). Products out of stock stay.
 */
export function filtrarProductos(productos, chip, busca) {
  const q = String(busca ?? '').trim().toLowerCase();
  return productos.filter(
    (p) => (chip === TODAS || catDe(p) === chip) && (q === '' || nombreDe(p).toLowerCase().includes(q)),
  );
}
