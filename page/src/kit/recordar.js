// Figures drawn from long lists, kept between screen visits. A stored list changes only by
// becoming a new value, so the same lists (by identity) give the same figures: opening a
// screen again costs nothing, however long the history, until something changes.

/**
 * `fn` with the answers of its last `n` distinct calls kept, found again by the identity of
 * every argument (Object.is). Answers are shared: callers must not change them.
 */
export function recordar(fn, n = 4) {
  const hechos = []; // { args, valor }, the most recently used first
  const iguales = (a, b) => a.length === b.length && a.every((x, k) => Object.is(x, b[k]));
  return (...args) => {
    const i = hechos.findIndex((h) => iguales(h.args, args));
    if (i >= 0) {
      const [h] = hechos.splice(i, 1);
      hechos.unshift(h);
      return h.valor;
    }
    const valor = fn(...args);
    hechos.unshift({ args, valor });
    if (hechos.length > n) hechos.pop();
    return valor;
  };
}
