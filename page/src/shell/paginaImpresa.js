// The page a print goes out on, told to both shells: the GTK shell reads the root element's
// data-papel (WebKitGTK does not read @page), Chromium and Edge read the @page rule, added to
// the page's own style sheet (the content-security policy forbids a new <style>).

import { pxPorMm } from '../print/papel.js';

let regla = null; // the @page rule in force: its sheet and its text

function quitarRegla() {
  if (!regla) return;
  const { hoja, texto } = regla;
  regla = null;
  try {
    const k = [...hoja.cssRules].findIndex((r) => r.cssText.replace(/\s+/g, '') === texto.replace(/\s+/g, ''));
    if (k >= 0) hoja.deleteRule(k);
  } catch {
    // A sheet that cannot be read has no rule of ours to take out.
  }
}

function hojaPropia() {
  for (const hoja of document.styleSheets) {
    try {
      if (hoja.cssRules) return hoja;
    } catch {
      // Another origin's sheet cannot be read nor changed.
    }
  }
  return null;
}

/** Names the page of the next print ({ pedido, regla } of print/papel.js), or forgets it (null). */
export function fijarPagina(pagina) {
  const raiz = document.documentElement;
  quitarRegla();
  if (!pagina) {
    delete raiz.dataset.papel;
    return;
  }
  raiz.dataset.papel = pagina.pedido;
  const hoja = hojaPropia();
  if (!hoja) return;
  try {
    hoja.insertRule(pagina.regla, hoja.cssRules.length);
    regla = { hoja, texto: hoja.cssRules[hoja.cssRules.length - 1].cssText };
  } catch {
    // Without the rule Chromium prints on the printer's paper; the shell's request still holds.
  }
}

// A browser's CSS pixels to the millimetre: 96 to the inch.
const PX_MM = 96 / 25.4;

/**
 * The drawn print area's height in printed mm, laid out as wide as the page of `papel`. The
 * documents are drawn at a browser's 96 pixels to the inch; a shell that prints at another
 * scale (WebKitGTK: 1.25 pixels to the point) has the print area zoomed to match, so that a
 * millimetre of the page is a millimetre on paper in either shell.
 */
export function altoImpresoMm(papel) {
  const area = document.getElementById('print-root');
  if (!area) return 0;
  const zoom = pxPorMm(window.__ZUMI__?.impresion?.pxPorPunto) / PX_MM;
  document.documentElement.style.setProperty('--zoom-impresion', String(zoom));
  area.style.width = `${papel.ancho * PX_MM}px`;
  return area.scrollHeight / PX_MM;
}
