// Costing and stock rules of the catalogue. Pure functions over the records as stored:
// missing fields and numbers held as texts are read leniently, nothing is rounded, and
// no record is changed in place.
import { lista, numero } from '../readers/leer.js';
import { existencia } from './leer.js';

/** Units one batch yields: a whole number, at least 1 (absent or 0 counts as 1). */
export function rindeDe(p) {
  return Math.max(1, Math.trunc(numero(p?.rinde)));
}

const cantidad = (l) => Math.max(0, numero(l.q));
// Labour, supplies and costs are at least 0: one stored below 0 counts as 0.
const costo = (v) => Math.max(0, numero(v));
const nombraAlgo = (l) => l.i !== undefined && l.i !== null && l.i !== '';

/**
 * The recipe of a product as lines { i, q }, one per ingredient: lines that name the same
 * ingredient count as one with their quantities added, at the place of the first. Lines
 * that name nothing are left out. So cost, possible batches and consumption always agree.
 */
export function lineasReceta(p) {
  const lineas = [];
  const porIng = new Map();
  for (const l of lista(p?.recipe)) {
    if (!nombraAlgo(l)) continue;
    const hay = porIng.get(l.i);
    if (hay) hay.q += cantidad(l);
    else {
      const nueva = { i: l.i, q: cantidad(l) };
      porIng.set(l.i, nueva);
      lineas.push(nueva);
    }
  }
  return lineas;
}

export const tieneReceta = (p) => lineasReceta(p).length > 0;

const buscarIng = (ings, id) => ings.find((ing) => ing.id === id);

/** Dollars that one batch costs; a line whose ingredient is gone adds nothing. */
export function recetaCost(p, ings) {
  let total = 0;
  for (const l of lineasReceta(p)) {
    const ing = buscarIng(ings, l.i);
    if (ing) total += costo(ing.cost) * l.q;
  }
  return total;
}

/** Dollars of non-edible supplies per unit. */
export function insumosCost(p) {
  return lista(p?.extras).reduce((s, e) => s + costo(e.cost), 0);
}

/** Dollars of ingredients per unit: batch cost ÷ yield, or the hand-entered cost without a recipe. */
export function costoIngUnit(p, ings) {
  return tieneReceta(p) ? recetaCost(p, ings) / rindeDe(p) : costo(p?.cost);
}

/** Full cost of one unit: ingredients + labour + supplies. */
export function costoUnit(p, ings) {
  return costoIngUnit(p, ings) + costo(p?.manoObra) + insumosCost(p);
}

/** Whole batches the pantry can make now; 0 without a recipe or when an ingredient is gone. */
export function tandasPosibles(p, ings) {
  const lineas = lineasReceta(p);
  let menor = Infinity;
  for (const l of lineas) {
    if (!(l.q > 0)) continue; // a line that needs nothing limits nothing
    const ing = buscarIng(ings, l.i);
    const veces = ing ? Math.floor(existencia(ing.stock) / l.q) : 0;
    menor = Math.min(menor, veces);
  }
  return Number.isFinite(menor) ? menor : 0;
}

/** Units in the shop window; a stored count below 0 counts as none. */
export function stockOf(p) {
  return existencia(p?.stock);
}

/**
 * The pantry after making `n` batches of `p`: each ingredient of the recipe loses its
 * quantity × n, never going below 0; other ingredients are the same records as before.
 */
export function consumirTandas(ings, p, n) {
  const porIng = new Map(lineasReceta(p).map((l) => [l.i, l.q]));
  const veces = Math.max(0, numero(n));
  return ings.map((ing) => {
    if (!porIng.has(ing.id)) return ing;
    return { ...ing, stock: Math.max(0, existencia(ing.stock) - porIng.get(ing.id) * veces) };
  });
}

/** Running low: at most 5 pieces, or at most 150 of grams, millilitres or any other unit. */
export function quedaPoco(ing) {
  return existencia(ing?.stock) <= (ing?.unit === 'und' ? 5 : 150);
}

/** Dollars the pantry is worth: stock × cost over every ingredient. */
export function valorDespensa(ings) {
  return ings.reduce((s, ing) => s + existencia(ing.stock) * costo(ing.cost), 0);
}
