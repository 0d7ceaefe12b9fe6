// Switches between the dark and the light palette.
import { botonContorno } from './look.js';

/** Dark goes to light; anything else (light, or an unreadable stored value) goes to dark. */
export function siguienteTema(theme) {
  return theme === 'dark' ? 'light' : 'dark';
}

export function ThemeBtn({ theme, setTheme, full = false }) {
  const oscuro = theme === 'dark';
  const icono = oscuro ? '☀️' : '🌙';
  const texto = oscuro ? 'Modo claro' : 'Modo oscuro';
  const style = {
    ...botonContorno,
    color: 'var(--text2)',
    fontSize: 14,
    padding: full ? '10px 12px' : '8px 11px',
    width: full ? '100%' : undefined,
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    gap: 8,
    fontWeight: 600,
  };
  return (
    <button
      type="button"
      data-testid="theme-btn"
      style={style}
      title={texto}
      aria-label={texto}
      onClick={() => setTheme(siguienteTema)}
    >
      <span aria-hidden="true">{icono}</span>
      {full && <span>{texto}</span>}
    </button>
  );
}
