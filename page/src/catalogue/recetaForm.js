// The product editor's form: starting texts, the live figures recomputed on every
// keystroke, the price suggestions and the record it saves.
import { fmt, usd } from '../kit/format.js';
import { FZ_COLOR, FZ_TXT, fzSemaforo } from '../settings/formulas.js';
import { enteroCampo, numCampo, sinCeros, textoCampo } from '../kit/campos.js';
import { esRegistro, lista, numero, texto } from '../readers/leer.js';
import { catDe, fotoDe } from './leer.js';
import { lineasReceta } from './costos.js';
import { EMOJI_PRODUCTO } from './vocab.js';

let siguienteClave = 1;
/** Each line of the form gets its own key, so React keeps a field with its line. */
const conClave = (linea) => ({ ...linea, k: siguienteClave++ });

export const lineaReceta = (i, q = '') => conClave({ i, q });
export const lineaInsumo = (name = '', cost = '') => conClave({ name, cost });

const tieneId = (r) => r.id !== undefined && r.id !== null && r.id !== '';

/** Field texts for editing `rec`, or for a new product when there is none. */
export function formReceta(rec) {
  const r = esRegistro(rec) ? rec : {};
  return {
    name: texto(r.name),
    cat: catDe(r),
    emoji: texto(r.emoji) || EMOJI_PRODUCTO,
    img: fotoDe(r),
    price: textoCampo(r.price),
    rinde: textoCampo(r.rinde) || '1',
    stock: textoCampo(r.stock) || '0',
    cost: textoCampo(r.cost),
    recipe: lista(r.recipe).map((l) => lineaReceta(l.i, textoCampo(l.q))),
    porciones: textoCampo(r.porciones) || '1',
    // No labour shows as an empty field.
    manoObra: numero(r.manoObra) ? textoCampo(r.manoObra) : '',
    extras: lista(r.extras).map((e) => lineaInsumo(texto(e.name), textoCampo(e.cost))),
  };
}

// A typed minus gets past a number field's minimum; labour, supplies and costs are at least 0.
const costoCampo = (t) => Math.max(0, numCampo(t));

/** What a cost field says beside it when its text is below 0, else null. */
export const avisoCosto = (t) => (numCampo(t) < 0 ? 'No puede ser negativo: cuenta como $0,00.' : null);

export const esNuevo = (rec) => !(esRegistro(rec) && tieneId(rec));

/** The figures the editor shows, from the field texts and the pantry. */
export function cifrasReceta(f, ings) {
  const tieneReceta = f.recipe.length > 0;
  const rinde = Math.max(1, enteroCampo(f.rinde));
  const precio = numCampo(f.price);
  const porciones = Math.max(1, enteroCampo(f.porciones));
  let tanda = 0;
  for (const l of f.recipe) {
    const ing = ings.find((x) => x.id === l.i);
    if (ing) tanda += numero(ing.cost) * numCampo(l.q);
  }
  const ingredientes = tieneReceta ? tanda / rinde : costoCampo(f.cost);
  const manoObra = costoCampo(f.manoObra);
  const insumos = f.extras.reduce((s, e) => s + costoCampo(e.cost), 0);
  const costoUnidad = ingredientes + manoObra + insumos;
  return {
    tieneReceta,
    rinde,
    precio,
    porciones,
    tanda,
    ingredientes,
    manoObra,
    insumos,
    costoUnidad,
    margen: precio - costoUnidad,
    porPorcion: precio > 0 ? precio / porciones : null,
  };
}

export const puedeGuardarReceta = (f) => f.name.trim() !== '' && numCampo(f.price) > 0;

export const FACTORES = Object.freeze([1.5, 2, 2.5, 3]);

/** The price suggestions for a unit cost: button text and the text put in the price field. */
export function sugerencias(costo) {
  return FACTORES.map((factor) => ({
    factor,
    texto: `×${String(factor).replace('.', ',')} (${usd(costo * factor)})`,
    precio: sinCeros(costo * factor, 2),
  }));
}

/** The margin traffic-light chip: colour and text, or null without a price. */
export function chipSemaforo(precio, costo, umbrales) {
  const s = fzSemaforo(precio, costo, umbrales);
  if (!s) return null;
  // Halves upward, negative margins too.
  return { nivel: s.nivel, color: FZ_COLOR[s.nivel], texto: `${Math.floor(s.m + 0.5)}% · ${FZ_TXT[s.nivel]}` };
}

/** The record saved from the form. Lines and supplies that say nothing are dropped. */
export function registroReceta(f, rec, ahora) {
  const base = esRegistro(rec) ? rec : {};
  const c = cifrasReceta(f, []);
  const r = {
    ...base,
    id: tieneId(base) ? base.id : ahora,
    name: f.name.trim(),
    cat: f.cat,
    emoji: f.emoji,
    img: f.img,
    price: c.precio,
    rinde: c.rinde,
    stock: Math.max(0, enteroCampo(f.stock)),
    porciones: c.porciones,
    manoObra: c.manoObra,
    extras: f.extras
      .filter((e) => e.name.trim() !== '' && costoCampo(e.cost) > 0)
      .map((e) => ({ name: e.name.trim(), cost: costoCampo(e.cost) })),
    // One ingredient chosen on two lines is saved as one line with both quantities.
    recipe: lineasReceta({
      recipe: f.recipe.filter((l) => l.i !== undefined && l.i !== null && l.i !== '' && numCampo(l.q) > 0)
        .map((l) => ({ i: l.i, q: numCampo(l.q) })),
    }),
    cost: costoCampo(f.cost),
  };
  if (!f.img) delete r.img;
  if (c.tieneReceta) delete r.cost;
  return r;
}
