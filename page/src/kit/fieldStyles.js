// Shared looks of form fields and their labels (React style objects).

/** A text or number field. */
export const inp = {
  width: '100%',
  padding: '10px 12px',
  borderRadius: 10,
  border: '1px solid var(--line)',
  background: 'var(--surface2)',
  color: 'var(--text)',
  fontSize: 14,
  fontFamily: 'inherit',
  boxSizing: 'border-box',
};

const { background: _fondo, ...sinFondo } = inp;

/**
 * A drop-down list drawn like the text fields: the system's button look off, and a small
 * arrow of the theme's text colour at the right, painted with two gradients.
 */
export const campoLista = {
  ...sinFondo,
  appearance: 'none',
  WebkitAppearance: 'none',
  paddingRight: 34,
  backgroundColor: 'var(--surface2)',
  backgroundImage: 'linear-gradient(45deg, transparent 50%, var(--text3) 50%), linear-gradient(135deg, var(--text3) 50%, transparent 50%)',
  backgroundPosition: 'calc(100% - 18px) 55%, calc(100% - 13px) 55%',
  backgroundSize: '5px 5px, 5px 5px',
  backgroundRepeat: 'no-repeat',
  cursor: 'pointer',
};

/** The label above a field, on its own line. */
export const lab = {
  display: 'block',
  fontSize: 11.5,
  color: 'var(--text3)',
  fontWeight: 700,
  textTransform: 'uppercase',
  letterSpacing: 0.3,
  marginBottom: 6,
};

/** The colours of a choice button (tab, chip, option): the chosen one on the accent, dark text. */
export const eleccionColores = (elegido) => ({
  border: `1px solid ${elegido ? 'var(--accent)' : 'var(--line)'}`,
  background: elegido ? 'var(--accent)' : 'var(--surface2)',
  color: elegido ? 'var(--on-accent)' : 'var(--text2)',
});

/** A chip or small choice button; the chosen one takes the accent. */
export function chip(elegido) {
  return {
    padding: '7px 13px',
    borderRadius: 999,
    ...eleccionColores(elegido),
    fontWeight: 700,
    fontSize: 13,
    cursor: 'pointer',
  };
}
