// Who hears of a value changed from outside the screens (the rest of the records merging in),
// and of the store's state. A listener's failure never reaches the store or the others.

/** `enLote` runs every notice of one change together (the page draws them as one). */
export function crearSuscripciones(enLote = (fn) => fn()) {
  const porClave = new Map();
  const deEstado = new Set();

  const llamar = (fn, ...args) => {
    try {
      fn(...args);
    } catch {
      // One listener's fault must not stop the others.
    }
  };

  return {
    /**
     * Calls `fn()` whenever the value of `key` changes from outside (`fn(actualizar)` when the
     * change comes as an updater, see avisarCon); answers the way out.
     */
    subscribe(key, fn) {
      if (!porClave.has(key)) porClave.set(key, new Set());
      porClave.get(key).add(fn);
      return () => porClave.get(key)?.delete(fn);
    },
    /** Calls `fn(estado)` at every change of state; answers the way out. */
    onEstado(fn) {
      deEstado.add(fn);
      return () => deEstado.delete(fn);
    },
    /**
     * Tells the listeners of `key` of a change they take as an updater over their latest
     * value (`actualizar(prev)` gives the new one): a number given to an element, which must
     * not undo a change a screen made meanwhile.
     */
    avisarCon(key, actualizar) {
      // Not in a batch of its own: the page draws it with whatever it draws next (the sale's
      // confirmation), rather than once more in between.
      for (const fn of [...(porClave.get(key) ?? [])]) llamar(fn, actualizar);
    },
    /** Tells the listeners of `keys` (and of the state, with `estado`) in one go. */
    avisar(keys, estado) {
      enLote(() => {
        for (const key of keys) for (const fn of [...(porClave.get(key) ?? [])]) llamar(fn);
        if (estado !== undefined) for (const fn of [...deEstado]) llamar(fn, estado);
      });
    },
  };
}
