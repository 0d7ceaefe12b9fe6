// Hands printable content to the print area and opens the system dialog once it is drawn, on
// the paper the content is laid out for. Pure over what it is given (window, timers, the node
// setter, the page's measure and paper), so it runs under fake ones.
import { HOJA_CARTA, paginaDe } from '../print/papel.js';

/** Time for React to draw the content before the dialog takes its picture of the page. */
export const PRINT_DELAY_MS = 80;

/**
 * `medir(papel)` gives the drawn print area's height in printed mm on that paper;
 * `fijarPagina` names the page to the shell and the browser ({ pedido, regla }), or forgets it
 * (null) once the print is over.
 */
export function createPrintPipeline({ win, setTimeout, clearTimeout, setNode, medir = () => 0, fijarPagina = () => {} }) {
  let pending = null; // { timer, alTerminar } of the newest request

  // A newer request supersedes the previous one: its dialog must not open, and its listener
  // must not empty the area that now holds the newer content.
  function soltarPendiente() {
    if (!pending) return;
    clearTimeout(pending.timer);
    win.removeEventListener('afterprint', pending.alTerminar);
    pending = null;
  }

  /**
   * Draws `content` in the print area and prints it on `papel` (print/papel.js: a roll cut
   * where the content ends, or a sheet); nothing (null) just empties the area.
   */
  function imprimir(content, papel = HOJA_CARTA) {
    soltarPendiente();
    setNode(content ?? null);
    if (content == null || content === false) return;
    // Printed or cancelled, the dialog ends with "afterprint" and the area is emptied.
    const alTerminar = () => {
      if (pending && pending.alTerminar === alTerminar) pending = null;
      fijarPagina(null);
      setNode(null);
    };
    win.addEventListener('afterprint', alTerminar, { once: true });
    const timer = setTimeout(() => {
      // Measured once drawn: a roll is cut where the document ends.
      fijarPagina(paginaDe(papel, medir(papel)));
      win.print();
    }, PRINT_DELAY_MS);
    pending = { timer, alTerminar };
  }

  /** Drops a pending print without touching the area (the shell going away). */
  function cancelar() {
    soltarPendiente();
  }

  return { imprimir, cancelar };
}
