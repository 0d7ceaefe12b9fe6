// Decisions of the exchange-rate editor, apart from its drawing.
import { leerTasa, redondearTasa } from './tasa.js';

/**
 * The rate that saving `texto` would store (rounded to two decimals), or null when the entry
 * is refused. An entry that rounds to 0 (e.g. "0,001") is refused too: a zero rate would
 * wipe out every bolívar figure.
 */
export function tasaAGuardar(texto) {
  const n = leerTasa(texto);
  if (n === null) return null;
  const v = redondearTasa(n);
  return Number.isFinite(v) && v > 0 ? v : null;
}

/** Whether the entry would save a rate other than `tasa`, the rate in force. */
export function entradaCambiada(texto, tasa) {
  const v = tasaAGuardar(texto);
  return v !== null && v !== tasa;
}

/** "guardado" while the saved state shows, "cambiado" when there is something to save, else "sinCambios". */
export function estadoBotonBcv(texto, tasa, guardado) {
  if (guardado) return 'guardado';
  return entradaCambiada(texto, tasa) ? 'cambiado' : 'sinCambios';
}
