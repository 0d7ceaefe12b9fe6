// The colours that carry meaning, once for the whole page: danger and alarm (errors,
// deletions, overdue, zero stock, negative margins), warning (running low, due soon) and
// success (saved, healthy margin, goal reached). Records and rules name them by these fixed
// values; what is drawn goes through tono(), the theme's own shade of each: the bright ones are
// legible on the dark panels but not on white.
export const ROJO = '#E5484D';
export const AMBAR = '#F5A623';
export const VERDE = '#2ED8A3';
/** The accent's fixed value, for what is drawn outside the page's palettes (the charts' pink). */
export const ROSA = '#E8749B';
/** A state still waiting ("Pendiente"). */
export const NEUTRO = '#7A7490';
/** The margin traffic light's middle level ("ajustado"). */
export const AMARILLO = '#E8A93B';
/** Fixed costs in the goals section. */
export const DORADO = '#C69749';

const POR_HEX = Object.freeze({
  [ROJO]: 'var(--danger)', [AMBAR]: 'var(--warn)', [VERDE]: 'var(--ok)', [ROSA]: 'var(--accent)', [NEUTRO]: 'var(--neutro)',
  [AMARILLO]: 'var(--warn)', [DORADO]: 'var(--warm)',
});

/** The theme's shade of a meaning colour; any other colour as it is. */
export const tono = (c) => (typeof c === 'string' ? POR_HEX[c.toUpperCase()] ?? c : c);

/** A see-through tint of a colour, `pct` per cent strong, for chip and box backgrounds. */
export const tinte = (c, pct) => `color-mix(in srgb, ${tono(c)} ${pct}%, transparent)`;
