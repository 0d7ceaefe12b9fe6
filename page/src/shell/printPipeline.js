// Hands printable content to the print area and opens the system dialog once it is drawn.
// Pure over what it is given (window, timers, the node setter), so it runs under fake ones.

/** Time for React to draw the content before the dialog takes its picture of the page. */
export const PRINT_DELAY_MS = 80;

export function createPrintPipeline({ win, setTimeout, clearTimeout, setNode }) {
  let pending = null; // { timer, alTerminar } of the newest request

  // A newer request supersedes the previous one: its dialog must not open, and its listener
  // must not empty the area that now holds the newer content.
  function soltarPendiente() {
    if (!pending) return;
    clearTimeout(pending.timer);
    win.removeEventListener('afterprint', pending.alTerminar);
    pending = null;
  }

  /** Draws `content` in the print area and prints it; nothing (null) just empties the area. */
  function imprimir(content) {
    soltarPendiente();
    setNode(content ?? null);
    if (content == null || content === false) return;
    // Printed or cancelled, the dialog ends with "afterprint" and the area is emptied.
    const alTerminar = () => {
      if (pending && pending.alTerminar === alTerminar) pending = null;
      setNode(null);
    };
    win.addEventListener('afterprint', alTerminar, { once: true });
    const timer = setTimeout(() => win.print(), PRINT_DELAY_MS);
    pending = { timer, alTerminar };
  }

  /** Drops a pending print without touching the area (the shell going away). */
  function cancelar() {
    soltarPendiente();
  }

  return { imprimir, cancelar };
}
