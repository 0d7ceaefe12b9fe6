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

// How far each key moves the focus among the tiles: one tile, or one row of `columnas`.
const PASOS = { ArrowRight: 'uno', ArrowLeft: 'uno', ArrowDown: 'fila', ArrowUp: 'fila', Home: 'borde', End: 'borde' };

/**
 * Where a key takes the focus among `n` tiles laid out in rows of `columnas`, from tile
 * `actual`: an arrow to the next tile that takes a tap in its direction (a sold-out one is
 * passed over, a row down or up keeps the column), Home and End to the first and the last that
 * take one. Null when the key is no move or there is nowhere to go.
 */
export function moverEnRejilla(actual, tecla, n, columnas, habilitado) {
  const tipo = PASOS[tecla];
  if (!tipo || n <= 0) return null;
  const cols = Math.max(1, Math.trunc(columnas) || 1);
  if (tipo === 'borde') {
    const orden = [...Array(n).keys()];
    if (tecla === 'End') orden.reverse();
    const k = orden.find(habilitado);
    return k === undefined || k === actual ? null : k;
  }
  const signo = tecla === 'ArrowRight' || tecla === 'ArrowDown' ? 1 : -1;
  const paso = signo * (tipo === 'fila' ? cols : 1);
  for (let k = actual + paso; k >= 0 && k < n; k += paso) if (habilitado(k)) return k;
  return null;
}

/** The tile to rest on when the one that had the focus took its last unit: the next, else the one before. */
export function vecinoHabilitado(actual, n, habilitado) {
  for (let k = actual + 1; k < n; k++) if (habilitado(k)) return k;
  for (let k = actual - 1; k >= 0; k--) if (habilitado(k)) return k;
  return null;
}
