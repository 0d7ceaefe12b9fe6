// Looks shared by the catalogue's screens and dialogs (React style objects).
import { ROJO, tono } from '../kit/tonos.js';
export { ROJO, AMBAR, VERDE } from '../kit/tonos.js';

/** A chip: the kit's choice, fully rounded. */
export { chip } from '../kit/fieldStyles.js';

/** A dashed "add a line" button. */
export const botonAgregar = {
  width: '100%',
  padding: '9px 12px',
  borderRadius: 10,
  border: '1px dashed var(--line)',
  background: 'transparent',
  color: 'var(--text2)',
  fontWeight: 700,
  fontSize: 13,
  cursor: 'pointer',
};

/** The red "×" that removes a line. */
export const botonQuitar = {
  width: 34,
  height: 38,
  flexShrink: 0,
  borderRadius: 9,
  border: '1px solid var(--line)',
  background: 'transparent',
  color: tono(ROJO),
  fontSize: 18,
  fontWeight: 700,
  cursor: 'pointer',
};


export const separador = { borderTop: '1px solid var(--line)', margin: '18px 0 14px' };
