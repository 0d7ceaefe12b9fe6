// What the home screen sums up: today's takings and profit, the active orders in delivery
// order with the urgent ones counted, and the alerts for the pantry and the shop window.
import { ventasDesde } from './cierre.js';
import { registros, lista, numero, texto } from '../readers/leer.js';
import { leerIngs, leerProductos, nombreDe } from '../catalogue/leer.js';
import { costoUnit, quedaPoco, stockOf } from '../catalogue/costos.js';
import { alCentavo } from '../kit/format.js';
import { diasPara } from '../kit/dates.js';

export const MAX_ENTREGAS = 5;
export const MAX_INGS_BAJOS = 4;
export const MAX_AGOTADOS = 3;
export const MAX_BAJO_COSTO = 3;

/** Today's takings, cost and profit: the sales from `desde` on that were not returned. */
export function cifrasHoy(ventas, desde) {
  const { tVentas, tCogs } = ventasDesde(ventas, desde);
  return { ventas: tVentas, costo: tCogs, ganancia: tVentas - tCogs };
}

/** Dollars paid on an order: the sum of its payments still held (returned deposits left out). */
export const pagadoDe = (e) => lista(e?.pagos).reduce((s, p) => (p.devuelto === true ? s : s + numero(p.monto)), 0);

/** Dollars still due on an order; 0 when paid in full. */
export function restaDe(e) {
  const resta = numero(e?.precio) - pagadoDe(e);
  return resta > 0 ? resta : 0;
}

/** An order counts as urgent when it is due tomorrow, today or overdue. */
export const esUrgente = (e, hoy) => diasPara(texto(e?.fechaEntrega), hoy) <= 1;

/**
 * The orders not yet delivered, by delivery date (the dates compared as texts; a stable sort
 * keeps the list order within a day), and how many of them are urgent.
 */
export function encargosActivos(encargos, hoy) {
  const activos = registros(encargos).filter((e) => e.estado !== 'entregado' && e.estado !== 'cancelado');
  activos.sort((a, b) => {
    const fa = texto(a.fechaEntrega);
    const fb = texto(b.fechaEntrega);
    return fa < fb ? -1 : fa > fb ? 1 : 0;
  });
  let urgentes = 0;
  for (const e of activos) if (esUrgente(e, hoy)) urgentes += 1;
  return { activos, urgentes };
}

/** The names shown after a chip: the first `max` joined by ", ", and " +N" for the rest when asked. */
function nombres(lista, max, contarResto) {
  const texto_ = lista.slice(0, max).map(nombreDe).join(', ');
  return contarResto && lista.length > max ? `${texto_} +${lista.length - max}` : texto_;
}

/** A product made from a recipe is never sold out: it is produced, not bought in. */
const tieneRecetaGuardada = (p) => Array.isArray(p.recipe) && p.recipe.length > 0;

/** A product on sale for less than it costs to make: each one sold loses money. */
const bajoCosto = (ings) => (p) => {
  const precio = alCentavo(numero(p.price));
  return precio > 0 && alCentavo(costoUnit(p, ings)) > precio;
};

/**
 * The alert lines: ingredients running low (four names and " +N"), products without a recipe
 * that have no stock left in the window (three names), and products priced below their cost
 * (three names and " +N"). Each is '' when there is none.
 */
export function alertas(ings, productos) {
  const pantry = leerIngs(ings);
  const lista_ = leerProductos(productos);
  const bajos = pantry.filter(quedaPoco);
  const agotados = lista_.filter((p) => stockOf(p) <= 0 && !tieneRecetaGuardada(p));
  const perdida = lista_.filter(bajoCosto(pantry));
  return {
    bajos: bajos.length ? nombres(bajos, MAX_INGS_BAJOS, true) : '',
    agotados: agotados.length ? nombres(agotados, MAX_AGOTADOS, false) : '',
    bajoCosto: perdida.length ? nombres(perdida, MAX_BAJO_COSTO, true) : '',
  };
}
