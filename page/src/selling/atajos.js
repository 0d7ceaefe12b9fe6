// The register's keyboard: which key does what, given the view and where the focus is.
// Shortcuts never act while a dialog is open, and never take keys typed in another field;
// the search field takes only the keys stated for it (Enter, Esc, F2, F9, Ctrl+Enter).

export const REGISTRO = 'registro';
export const CONFIRMACION = 'confirmacion';

/** Where the focus is: nowhere in particular, the register's search, a button, another field. */
export const FOCO = Object.freeze({ NADA: 'nada', BUSCAR: 'buscar', BOTON: 'boton', CAMPO: 'campo' });

/**
 * The action of one key press, or null when the key is left to the page.
 * - `tecla`: the event's `key`; `ctrl`, `alt`, `meta`, `repetida`: its modifiers and repeat flag
 * - `vista`: REGISTRO or CONFIRMACION; `foco`: one of FOCO; `dialogo`: a dialog is open
 * Actions: 'buscar' (focus the search), 'agregar' (the one matching product), 'cobrar',
 * 'limpiar' (empty the search), 'nueva' (next sale), 'imprimir' (the receipt).
 */
export function atajoDe({ tecla, ctrl = false, alt = false, meta = false, repetida = false, vista, foco, dialogo = false }) {
  if (dialogo || alt || meta || repetida || foco === FOCO.CAMPO) return null;
  if (vista === CONFIRMACION) {
    if (ctrl) return null;
    if (tecla === 'Enter' && foco === FOCO.NADA) return 'nueva';
    if (tecla === 'p' || tecla === 'P') return 'imprimir';
    return null;
  }
  if (vista !== REGISTRO) return null;
  if (tecla === 'F9' || (tecla === 'Enter' && ctrl)) return 'cobrar';
  if (ctrl) return null;
  if (tecla === 'F2') return 'buscar';
  if (tecla === '/' && foco !== FOCO.BUSCAR) return 'buscar';
  if (tecla === 'Enter' && foco === FOCO.BUSCAR) return 'agregar';
  if (tecla === 'Escape') return 'limpiar';
  return null;
}

/** Whether an element takes typed text: a text field, a list or an editable block. */
export function esCampo(el) {
  if (!el || typeof el !== 'object') return false;
  const tag = String(el.tagName ?? '').toUpperCase();
  return tag === 'INPUT' || tag === 'TEXTAREA' || tag === 'SELECT' || el.isContentEditable === true;
}
