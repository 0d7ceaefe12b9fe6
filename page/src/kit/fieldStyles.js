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
