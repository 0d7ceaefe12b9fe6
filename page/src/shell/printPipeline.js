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
  let pending = null; // { timer, turno } of the newest request; turno: the "afterprint" that ends it
  // Each print ends with one "afterprint", in the order they began, but the end of one may
  // come after the next was asked for (the web view reports it late when busy): a print's
  // area is emptied at its own end, counted, never at an earlier print's.
  let empezadas = 0;
  let terminadas = 0;
  let escuchando = false;

  function alTerminar() {
    terminadas += 1;
    if (!pending || pending.turno === null || terminadas < pending.turno) return;
    pending = null;
    fijarPagina(null);
    setNode(null);
  }

  // A newer request supersedes the previous one: its dialog must not open, and the end of
  // a print already under way must not empty the area that now holds the newer content.
  function soltarPendiente() {
    if (!pending) return;
    clearTimeout(pending.timer);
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
    const esta = { timer: null, turno: null };
    esta.timer = setTimeout(() => {
      // Measured once drawn: a roll is cut where the document ends.
      fijarPagina(paginaDe(papel, medir(papel)));
      if (!escuchando) {
        // Printed or cancelled, the dialog ends with "afterprint".
        win.addEventListener('afterprint', alTerminar);
        escuchando = true;
      }
      // Prints begun before and not yet ended end first; one the browser began on its own
      // (its menu) and that has ended is counted too.
      empezadas = Math.max(empezadas, terminadas) + 1;
      esta.turno = empezadas;
      win.print();
    }, PRINT_DELAY_MS);
    pending = esta;
  }

  /** Drops a pending print without touching the area (the shell going away). */
  function cancelar() {
    soltarPendiente();
  }

  return { imprimir, cancelar };
}
