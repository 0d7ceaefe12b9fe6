// Saving a text the page made (the export file, a CSV) through the web view's download.

/**
 * Hands `contenido` to the web view as the file `nombre` of type `tipo`; the link to its data
 * is released `soltarTrasMs` later. A failure is ignored: the owner can press again.
 */
export function descargar(nombre, contenido, tipo, soltarTrasMs) {
  try {
    const url = URL.createObjectURL(new Blob([contenido], { type: tipo }));
    const a = document.createElement('a');
    a.href = url;
    a.download = nombre;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), soltarTrasMs);
  } catch {
    // Nothing to tell.
  }
}
