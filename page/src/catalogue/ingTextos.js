// How an ingredient's cost and stock read: grams and millilitres by the kilo and the litre once
// they are that many (flour at $1,20 per kg, 25 kg in the pantry), pieces one by one.
import { fmtCant, usd } from '../kit/format.js';
import { numero } from '../readers/leer.js';
import { existencia, unidadDe } from './leer.js';

// The unit a thousand of a base unit makes.
const MIL = Object.freeze({ g: 'kg', ml: 'L' });

/** "$1,20 por kg" for flour at 0.0012 a gram; "$0,14 por und" for an egg. */
export function costoIngTxt(ing, union = ' por ') {
  const u = unidadDe(ing);
  const costo = numero(ing?.cost);
  return MIL[u] ? `${usd(costo * 1000)}${union}${MIL[u]}` : `${usd(costo)}${union}${u}`;
}

/** "25 kg", "1,50 L", "150 g", "60 und": a stock of a thousand or more in the larger unit. */
export function stockIngTxt(ing) {
  const u = unidadDe(ing);
  const n = existencia(ing?.stock);
  return MIL[u] && n >= 1000 ? `${fmtCant(n / 1000)} ${MIL[u]}` : `${fmtCant(n)} ${u}`.trimEnd();
}
