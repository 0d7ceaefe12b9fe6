// Texts of a product's line on the products screen.
import { fmt, usd } from '../kit/format.js';
import { rindeDe, tandasPosibles } from './costos.js';
import { texto } from '../readers/leer.js';
import { AMBAR, ROJO, VERDE } from './estilos.js';

/** What the production hint calls the units: a short plain name in the plural, else "unidades". */
export function palabraUnidad(nombre) {
  const n = texto(nombre);
  if (n.trim() === '' || [...n].length > 14 || n.includes('(')) return 'unidades';
  const baja = n.toLowerCase();
  return baja.endsWith('s') ? baja : `${baja}s`;
}

/** How many times the pantry can make the recipe, and how many units that gives. */
export function pistaProduccion(p, ings) {
  const b = tandasPosibles(p, ings);
  if (b === 0) return { texto: 'sin ingredientes para producir', color: AMBAR };
  const unidades = b * rindeDe(p);
  return {
    texto: `con tus ingredientes puedes hacer la receta ${b} ${b === 1 ? 'vez' : 'veces'} (${unidades} ${palabraUnidad(p.name)})`,
    color: null,
  };
}

/** A margin in dollars with one sign: "+$10,70" in green, "-$1,50" in red. */
export function margenTexto(margen) {
  return margen >= 0
    ? { texto: `+${usd(margen)}`, color: VERDE }
    : { texto: `${usd(margen)}`, color: ROJO };
}

/** Dollars with the sign in front: "$4,00", "-$1,50". */
export const dinero = (x) => usd(x);
