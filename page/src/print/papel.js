// The paper each printed document is laid out for. A receipt printer's roll is 80 mm or 58 mm
// wide, and its head prints only the middle of it (72 mm and 48 mm): the roll documents are
// laid out in that width, centred, on a page exactly as wide as the roll and as long as the
// document, with no margin outside it, so no driver scales or clips them. The price menu is a
// Letter sheet with its own margin.
import { esRegistro } from '../readers/leer.js';

/** The two rolls: their width and what the printer's head reaches of it, in mm. */
export const ROLLOS = Object.freeze({
  80: Object.freeze({ ancho: 80, imprimible: 72 }),
  58: Object.freeze({ ancho: 58, imprimible: 48 }),
});

/** The roll the profile's "Ancho del papel" names; 80 mm unless it says 58. */
export function rolloDe(perfil) {
  const papel = esRegistro(perfil) ? String(perfil.papel ?? '').trim() : '';
  return papel === '58' ? ROLLOS[58] : ROLLOS[80];
}

/** A paper for the print pipeline: a roll cut where the document ends. */
export const papelRollo = (rollo) => ({ ancho: rollo.ancho, alto: null, margen: 0 });

/** The menu's sheet: Letter, the sheet Venezuelan offices and homes print on. */
export const HOJA_CARTA = Object.freeze({ ancho: 215.9, alto: 279.4, margen: 10 });

// A roll's page is never shorter than this (a printer feeds at least so much to cut).
const ALTO_MINIMO_MM = 40;
// Room under a roll document for the print's own rounding of its lines.
const HOLGURA_MM = 4;

const mm = (x) => String(Math.round(x * 10) / 10);

/** The column of a roll document, as a share of the page: the printable width centred on the roll. */
export const anchoColumna = (rollo) => `${Math.round((rollo.imprimible / rollo.ancho) * 10000) / 100}%`;

/**
 * CSS pixels to a printed millimetre in a shell that lays its printed pages out `pxPorPunto`
 * pixels to the point (4/3 in a browser, 96 to the inch); anything unreadable is a browser's.
 */
export function pxPorMm(pxPorPunto) {
  const p = Number(pxPorPunto);
  return ((p > 0 && p < 10 ? p : 4 / 3) * 72) / 25.4;
}

/**
 * The page for `papel`, given the drawn document's height in printed mm: its size in mm (a
 * roll as long as the document), for the shell's "<ancho>x<alto>[/<margen>]" request and for
 * the @page rule the browser reads.
 */
export function paginaDe(papel, altoMm) {
  const alto = papel.alto ?? Math.max(ALTO_MINIMO_MM, (Number(altoMm) || 0) + HOLGURA_MM);
  const pedido = `${mm(papel.ancho)}x${mm(alto)}${papel.margen ? `/${mm(papel.margen)}` : ''}`;
  const regla = `@page { size: ${mm(papel.ancho)}mm ${mm(alto)}mm; margin: ${mm(papel.margen)}mm; }`;
  return { pedido, regla };
}
