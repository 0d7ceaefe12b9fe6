// Layers over the page (dialogs, the narrow cart sheet, the narrow menu) and the keyboard's
// place among them: only the layer on top answers Tab and Esc, Tab never walks out of it, the
// page behind it takes no focus, and when it closes the focus goes back to what opened it.

const pila = []; // open layers, newest last

const ENFOCABLE = [
  'a[href]', 'button:not([disabled])', 'input:not([disabled]):not([type="hidden"])', 'select:not([disabled])',
  'textarea:not([disabled])', '[tabindex]:not([tabindex="-1"])',
].join(',');

/** The elements of `caja` that Tab stops at, in order: enabled, shown and not hidden away. */
export function enfocables(caja) {
  if (!caja) return [];
  return [...caja.querySelectorAll(ENFOCABLE)].filter((el) => !el.closest('[hidden],[inert]') && el.getClientRects().length > 0);
}

// The page's own root goes inert under a layer: nothing behind it takes focus or a click.
function marcarFondo() {
  const raiz = document.getElementById('root');
  if (!raiz) return;
  const tapada = pila.some((c) => !raiz.contains(c.caja()));
  if (tapada) raiz.setAttribute('inert', '');
  else raiz.removeAttribute('inert');
}

/** The shell's content area, where the focus rests when what had it is gone. */
export const contenido = () => document.getElementById('contenido');

/** Whether `capa` is the one on top. */
export const enCima = (capa) => pila.at(-1) === capa;

/** Whether any layer is open (a screen's own shortcuts leave the keyboard to it then). */
export const hayCapa = () => pila.length > 0;

/**
 * Opens a layer: `caja()` gives its element, `alEscape()` runs on Esc while it is on top.
 * Answers the layer's close: it leaves the stack and hands the focus back to `origen` (what
 * had it when the layer opened) or, when that is gone, to `respaldo()`.
 */
export function abrirCapa({ caja, alEscape, origen, respaldo = contenido }) {
  const capa = { caja, alEscape };
  pila.push(capa);
  marcarFondo();
  const alTeclear = (e) => {
    if (!enCima(capa) || e.isComposing) return;
    if (e.key === 'Escape') {
      // Taken before the screens' own shortcuts (the register's Esc) can see it.
      e.preventDefault();
      e.stopPropagation();
      capa.alEscape?.();
      return;
    }
    if (e.key !== 'Tab') return;
    const lista = enfocables(caja());
    if (lista.length === 0) {
      e.preventDefault();
      return;
    }
    const k = lista.indexOf(document.activeElement);
    const siguiente = e.shiftKey ? (k <= 0 ? lista.length - 1 : k - 1) : k === -1 || k === lista.length - 1 ? 0 : k + 1;
    e.preventDefault();
    lista[siguiente].focus();
  };
  window.addEventListener('keydown', alTeclear, true);
  return function cerrar() {
    window.removeEventListener('keydown', alTeclear, true);
    const i = pila.indexOf(capa);
    if (i >= 0) pila.splice(i, 1);
    marcarFondo();
    // Only the top layer gives the focus back; one closed below it leaves the focus where it is.
    if (i !== pila.length) return;
    const dentro = caja();
    const perdido = !document.activeElement || document.activeElement === document.body || dentro?.contains(document.activeElement);
    if (!perdido) return;
    const destino = origen && origen.isConnected && !origen.disabled && !origen.closest('[inert],[hidden]') ? origen : respaldo?.();
    destino?.focus?.();
  };
}
