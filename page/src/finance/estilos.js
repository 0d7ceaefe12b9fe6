// Looks shared by the finance screens (React style objects).
import { ROJO, tinte, tono } from '../kit/tonos.js';
export { ROJO, AMBAR, VERDE, ROSA } from '../kit/tonos.js';

/** A card of the reports: the same padding everywhere. */
export const tarjeta = { padding: '16px 18px 14px' };
export const tituloTarjeta = { fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 16, margin: 0 };
export const explicacion = { color: 'var(--text3)', fontSize: 12.5, margin: '3px 0 12px', lineHeight: 1.45 };

/** A choice button: the kit's. */
export { eleccion } from '../kit/fieldStyles.js';

/** The small red "×" that deletes a row. */
export const botonX = {
  width: 32,
  height: 32,
  flexShrink: 0,
  borderRadius: 9,
  border: `1px solid ${tinte(ROJO, 33)}`,
  background: tinte(ROJO, 8),
  color: tono(ROJO),
  fontSize: 17,
  fontWeight: 700,
  fontFamily: 'inherit',
  cursor: 'pointer',
  lineHeight: 1,
};

export const vacio = { color: 'var(--text3)', fontSize: 13.5, padding: '6px 0' };

