// Looks shared by the administrator and home screens (React style objects).
import { eleccion as eleccionKit } from '../kit/fieldStyles.js';
import { ROJO } from '../kit/tonos.js';
export { ROJO, AMBAR, VERDE } from '../kit/tonos.js';

export const nota = { color: 'var(--text3)', fontSize: 12.5, lineHeight: 1.5, margin: '10px 0 0' };
export const texto = { color: 'var(--text2)', fontSize: 13.5, lineHeight: 1.5, margin: '0 0 14px' };
export const fila = { display: 'flex', gap: 10, flexWrap: 'wrap', alignItems: 'center' };

/** A two-way choice button that shares its row: the kit's choice, as wide as it can be. */
export const eleccion = (elegido) => ({ ...eleccionKit(elegido), flex: '1 1 200px' });

/** A red word used as a button. */
export const textoRojo = {
  background: 'none',
  border: 'none',
  padding: 0,
  color: ROJO,
  fontWeight: 700,
  fontSize: 13,
  fontFamily: 'inherit',
  cursor: 'pointer',
};

/** A file input kept out of sight; a button opens it. */
export const archivoOculto = { position: 'absolute', width: 1, height: 1, opacity: 0, overflow: 'hidden', pointerEvents: 'none' };
