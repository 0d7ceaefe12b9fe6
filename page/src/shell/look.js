// Looks shared by the shell's pieces.

/** The pink gradient of primary buttons and of the active navigation row. */
export const ROSA = 'linear-gradient(135deg, #E8749B, #F2A6C0)';

/** Outlined button on --surface2 (theme and menu buttons). */
export const botonContorno = {
  background: 'var(--surface2)',
  border: '1px solid var(--line)',
  borderRadius: 11,
  fontFamily: 'inherit',
  cursor: 'pointer',
  lineHeight: 1.2,
};
