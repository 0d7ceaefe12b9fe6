// The goals section: fixed costs, the margin in use, the break-even with this month's
// coverage, and the sales a desired profit needs, with its daily goal.
import { fzMargenReal, fzPuntoEquilibrio, fzVentasParaGanancia, leerFinanzas } from '../settings/formulas.js';
import { diasDelMes } from '../kit/dates.js';
import { registros, numero } from '../readers/leer.js';
import { alCentavo } from '../kit/format.js';
import { numCampo } from '../kit/campos.js';

/** Sum of the fixed-cost templates; a missing or non-numeric amount counts 0. */
export const totalFijos = (fijos) => registros(fijos).reduce((s, f) => s + numero(f.monto), 0);

/** A manual margin is in force when it is neither null nor empty text. */
export const hayManual = (margenManual) => margenManual !== null && margenManual !== undefined && margenManual !== '';

/**
 * Every figure of the section. The margin in use is the typed one (which may not be a
 * number) or the real one (which may be none, null); `deseada` is the profit field's text.
 */
export function figurasMetas({ fijos, finanzas, ventasPeriodo, costoPeriodo, ventasMes, deseada, now }) {
  const fin = leerFinanzas(finanzas);
  const fijo = totalFijos(fijos);
  const real = fzMargenReal(ventasPeriodo, costoPeriodo);
  const manual = hayManual(fin.margenManual);
  const margen = manual ? numCampo(fin.margenManual) : real;
  const sinMargen = margen === null;
  const pe = sinMargen ? null : fzPuntoEquilibrio(fijo, margen);
  const ganancia = numCampo(deseada);
  const necesarias = !sinMargen && alCentavo(ganancia) > 0 ? fzVentasParaGanancia(fijo, ganancia, margen) : null;
  const dias = diasDelMes(now);
  const mes = numero(ventasMes);
  return {
    fijo,
    real,
    manual,
    margenManual: fin.margenManual,
    margen,
    sinMargen,
    pe,
    ganancia,
    necesarias,
    dias,
    metaDiaria: necesarias === null ? null : necesarias / dias,
    ventasMes: mes,
    cobertura: pe !== null && alCentavo(pe) > 0 ? Math.min(100, Math.round((mes / pe) * 100)) : 0,
    // Covered when what is left to sell shows as $0.00 or less.
    cubierto: pe !== null && alCentavo(pe - mes) <= 0,
    semaforo: fin.semaforo,
  };
}

/** What the margin field shows: the typed margin, else the rounded real one, else nothing. */
export function campoMargen(f) {
  if (f.manual) return f.margenManual;
  return f.real === null ? '' : String(Math.round(f.real));
}

/** Settings after typing a margin: the text as typed (empty ends the manual margin). */
export const conMargen = (texto) => (prev) => ({ ...leerFinanzas(prev), margenManual: texto });
/** Settings back on the real margin. */
export const usarReal = () => (prev) => ({ ...leerFinanzas(prev), margenManual: null });
/** Settings with one threshold changed, stored as a number (0 when empty or not a number). */
export const conUmbral = (cual, texto) => (prev) => {
  const fin = leerFinanzas(prev);
  return { ...fin, semaforo: { ...fin.semaforo, [cual]: numCampo(texto) } };
};
