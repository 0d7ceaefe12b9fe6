// Which rows of a long list of equal-height rows to draw inside a scrolling box: those in
// view and a few on either side, so that a month of sales costs a screenful of rows.

/**
 * Rows [desde, hasta) to draw for a list of `total` rows of `alto` pixels, scrolled by
 * `arriba` pixels in a box `vista` pixels high, with `extra` rows more on each side.
 */
export function filasVisibles(total, arriba, { alto, vista, extra = 0 }) {
  const n = Math.max(0, Math.floor(Number(total) || 0));
  const y = Math.max(0, Number(arriba) || 0);
  const desde = Math.min(n, Math.max(0, Math.floor(y / alto) - extra));
  const hasta = Math.min(n, Math.ceil((y + vista) / alto) + extra);
  return { desde, hasta: Math.max(desde, hasta) };
}
