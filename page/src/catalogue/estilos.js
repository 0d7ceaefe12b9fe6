// Looks shared by the catalogue's screens and dialogs (React style objects).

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
  color: '#E5484D',
  fontSize: 18,
  fontWeight: 700,
  cursor: 'pointer',
};

/** The heading row of a screen: the heading at the left, its buttons at the right. */
export const filaEncabezado = {
  display: 'flex',
  alignItems: 'flex-start',
  justifyContent: 'space-between',
  gap: 14,
  flexWrap: 'wrap',
};

export const separador = { borderTop: '1px solid var(--line)', margin: '18px 0 14px' };

export const ROJO = '#E5484D';
export const AMBAR = '#F5A623';
export const VERDE = '#2ED8A3';
