// The colours that carry meaning (danger, warning, success) drawn in the theme's own shade:
// the bright ones are legible on the dark panels but not on white. Records and rules keep the
// fixed hex values; what is drawn goes through tono().
const POR_HEX = Object.freeze({ '#E5484D': 'var(--danger)', '#F5A623': 'var(--warn)', '#2ED8A3': 'var(--ok)' });

/** The theme's shade of a meaning colour; any other colour as it is. */
export const tono = (c) => (typeof c === 'string' ? POR_HEX[c.toUpperCase()] ?? c : c);

/** A see-through tint of a colour, `pct` per cent strong, for chip and box backgrounds. */
export const tinte = (c, pct) => `color-mix(in srgb, ${tono(c)} ${pct}%, transparent)`;
