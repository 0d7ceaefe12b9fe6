// The ingredient editor's form: starting texts, the cost calculator and the record it saves.
import { numCampo, sinCeros, textoCampo } from '../kit/campos.js';
import { esRegistro, texto } from '../readers/leer.js';
import { EMOJI_ING } from './vocab.js';

/** Field texts for editing `rec`, or for a new ingredient when there is none. */
export function formIng(rec) {
  const r = esRegistro(rec) ? rec : {};
  return {
    name: texto(r.name),
    emoji: texto(r.emoji) || EMOJI_ING,
    unit: texto(r.unit) || 'g',
    stock: textoCampo(r.stock),
    cost: textoCampo(r.cost),
  };
}

/** Cost per unit from what was paid for a quantity: 5 decimals, no trailing zeros; null unless both are above 0. */
export function calcularCosto(pagado, cantidad) {
  const p = numCampo(pagado);
  const q = numCampo(cantidad);
  if (!(p > 0 && q > 0)) return null;
  return sinCeros(p / q, 5);
}

export const puedeGuardarIng = (f) => f.name.trim() !== '' && numCampo(f.cost) > 0;

/** The record saved from the form: the edited record's id, or a new "ing" id from `ahora`. */
export function registroIng(f, rec, ahora) {
  const r = esRegistro(rec) ? rec : {};
  const tieneId = r.id !== undefined && r.id !== null && r.id !== '';
  return {
    ...r,
    id: tieneId ? r.id : `ing${ahora}`,
    name: f.name.trim(),
    emoji: f.emoji,
    unit: f.unit,
    stock: Math.max(0, numCampo(f.stock)),
    cost: numCampo(f.cost),
  };
}
