// How deep a value's arrays and objects nest. The host refuses to store a record nested
// deeper than MAX_ANIDADO, and JSON.stringify fails far below what JSON.parse takes, so a
// value past the limit, read from the records, could never be written back.

/** The host's limit: no record of this program comes near it. */
export const MAX_ANIDADO = 1000;

/** Whether `value` nests arrays and objects deeper than `limite`. Walks without recursion. */
export function demasiadoHondo(value, limite = MAX_ANIDADO) {
  if (value === null || typeof value !== 'object') return false;
  const pila = [[value, 1]];
  while (pila.length) {
    const [nodo, nivel] = pila.pop();
    if (nivel > limite) return true;
    const hijos = Array.isArray(nodo) ? nodo : Object.values(nodo);
    for (const hijo of hijos) {
      if (hijo !== null && typeof hijo === 'object') pila.push([hijo, nivel + 1]);
    }
  }
  return false;
}
