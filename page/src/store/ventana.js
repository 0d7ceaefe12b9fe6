// The page's working window of the long lists: every screen shows at most the current month
// and the twelve before it (Reportes' 12 months; the 14-day chart, Balance, the closing and
// Inicio fall inside), so the page holds the elements from that moment on.

/** 00:00 local time of the first day of the month twelve months before the month of `now`. */
export function inicioVentana(now) {
  const d = new Date(now);
  return new Date(d.getFullYear(), d.getMonth() - 12, 1).getTime();
}

/** Whether the page holds `item` for a window starting at `desde`: no numeric `ts` counts as recent. */
export function enVentana(item, desde) {
  const ts = item !== null && typeof item === 'object' ? item.ts : undefined;
  return typeof ts !== 'number' || !Number.isFinite(ts) || ts >= desde;
}

/**
 * Whether the screens that reach back past this month can draw: 'lista' when the page holds
 * the whole window, 'cargando' while its rest is coming, 'falta' when it could not be read.
 */
export function historiaDe(estado, desdeEnMemoria, ahora) {
  if (estado === 'parte') return 'cargando';
  return desdeEnMemoria > inicioVentana(ahora) ? 'falta' : 'lista';
}
