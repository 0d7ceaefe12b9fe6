// Numbers that count (receipts, returns, deposits). A screen marks a new list element with
// `numerar: "<serie>"`; whoever stores it (the host, in the transaction that stores it, or the
// local store) replaces the mark with `nro`, the next whole number of that series, and
// `serie`, its name. The store then puts the numbered element in place of the marked one
// wherever it is held, and tells the screens through `subscribe`.

import { MARCA, esSerie, numeroGuardado } from '../readers/numeros.js';

export { MARCA, esSerie, numeroGuardado };

const esRegistro = (x) => x !== null && typeof x === 'object' && !Array.isArray(x);

/** The series an element asks a number of, or null. */
export const serieMarcada = (x) => (esRegistro(x) && esSerie(x[MARCA]) ? x[MARCA] : null);

/** The element as numbered: the mark gone, `nro` and `serie` last, as the host writes it. */
export function numerado(x, serie, nro) {
  // eslint-disable-next-line no-unused-vars
  const { [MARCA]: _marca, nro: _nro, serie: _serie, ...resto } = x;
  return { ...resto, nro, serie };
}

/**
 * An updater that puts the numbered elements in place of the marked ones: `cambios` maps each
 * marked element to its numbered one. A copy of a marked element made before its number came
 * (the same mark and `id`, another object) takes the same number. The list is the same one
 * when nothing in it changes.
 */
export function ponerNumeros(cambios) {
  const porId = new Map();
  for (const [viejo, nuevo] of cambios) {
    if (viejo.id !== undefined && viejo.id !== null) porId.set(`${nuevo.serie}\u0000${String(viejo.id)}`, nuevo);
  }
  const cambiar = (x) => {
    const directo = cambios.get(x);
    if (directo) return directo;
    const serie = serieMarcada(x);
    if (serie === null || x.id === undefined || x.id === null) return x;
    const nuevo = porId.get(`${serie}\u0000${String(x.id)}`);
    return nuevo ? numerado(x, serie, nuevo.nro) : x;
  };
  return (lista) => {
    if (!Array.isArray(lista)) return lista;
    let distinta = false;
    const nueva = lista.map((x) => {
      const y = cambiar(x);
      if (y !== x) distinta = true;
      return y;
    });
    return distinta ? nueva : lista;
  };
}

/**
 * Numbers the marked elements of `lista` from the counters `ultimos` ({serie: last number},
 * read leniently): each series goes on from the higher of its counter and the numbers its
 * elements already hold. Answers { lista, ultimos, cambios } (`cambios`: marked → numbered),
 * the same list when nothing is marked. Used where no host gives the numbers.
 */
export function numerarLista(lista, ultimos) {
  if (!Array.isArray(lista) || !lista.some((x) => serieMarcada(x) !== null)) return { lista, ultimos, cambios: new Map() };
  const cuenta = {};
  for (const [serie, n] of Object.entries(esRegistro(ultimos) ? ultimos : {})) {
    if (esSerie(serie) && Number.isSafeInteger(n) && n > 0) cuenta[serie] = n;
  }
  for (const x of lista) {
    const g = numeroGuardado(x);
    if (g && serieMarcada(x) === null) cuenta[g.serie] = Math.max(cuenta[g.serie] ?? 0, g.nro);
  }
  const cambios = new Map();
  const nueva = lista.map((x) => {
    const serie = serieMarcada(x);
    if (serie === null) return x;
    // Numbered already (a copy sent again): the mark goes, the number stays.
    if (numeroGuardado(x)) {
      // eslint-disable-next-line no-unused-vars
      const { [MARCA]: _marca, ...resto } = x;
      return resto;
    }
    cuenta[serie] = (cuenta[serie] ?? 0) + 1;
    const y = numerado(x, serie, cuenta[serie]);
    cambios.set(x, y);
    return y;
  });
  return { lista: nueva, ultimos: cuenta, cambios };
}
