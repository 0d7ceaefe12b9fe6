// Expenses and monthly fixed costs: the month key, what is registered or pending this month,
// and the list changes of the Gastos screen. Each change is an operation on the latest list.
import { inicioMes } from './fechas.js';
import { registros, numero, texto } from '../readers/leer.js';
import { alCentavo } from '../kit/format.js';

/** The month key of a moment: year, hyphen, month 1 to 12 without a leading zero ("2026-3"). */
export function mesKey(now) {
  const d = new Date(now);
  return `${d.getFullYear()}-${d.getMonth() + 1}`;
}

/** The amount typed in a field: a number, 0 when empty or not a number. */
export const montoDe = (campo) => numero(typeof campo === 'string' ? campo.trim() : campo);

/** A form can be saved when its trimmed description is not empty and its amount is above 0. */
export const formValido = (desc, monto) => texto(desc).trim() !== '' && alCentavo(montoDe(monto)) > 0;

/** Templates whose registration for the month `key` is in the expense list (a Set of their ids). */
export function registradosEn(gastos, key) {
  const ids = new Set();
  for (const g of registros(gastos)) {
    if (g.mesKey === key && g.fijoId !== undefined) ids.add(g.fijoId);
  }
  return ids;
}

/**
 * Everything the screen shows about the month of `now`, in one pass over each list: the key,
 * the registered template ids, the pending templates, the totals and the month's expenses.
 */
export function resumenGastos(gastos, fijos, now) {
  const key = mesKey(now);
  const desde = inicioMes(now);
  const lista = registros(gastos);
  const registrados = new Set();
  const delMes = [];
  let totalMes = 0;
  for (const g of lista) {
    if (g.mesKey === key && g.fijoId !== undefined) registrados.add(g.fijoId);
    if (numero(g.ts) >= desde) {
      delMes.push(g);
      totalMes += numero(g.monto);
    }
  }
  const plantillas = registros(fijos);
  const pendientes = plantillas.filter((f) => !registrados.has(f.id));
  const suma = (l) => l.reduce((s, f) => s + numero(f.monto), 0);
  return {
    key,
    plantillas,
    registrados,
    pendientes,
    totalFijos: suma(plantillas),
    totalPendiente: suma(pendientes),
    delMes,
    totalMes,
  };
}

/** The expense that registers template `fijo` at `now`; `azar` in [0, 1) keeps ids apart. */
export function gastoDeFijo(fijo, now, azar) {
  return {
    id: now + azar,
    ts: now,
    desc: texto(fijo.desc),
    monto: numero(fijo.monto),
    method: 'fijo',
    fijoId: fijo.id,
    mesKey: mesKey(now),
  };
}

/**
 * Registers the templates `fijos`, in their order, for the month of `now`: each one not yet
 * registered for it goes to the front, so the last one ends up first.
 */
export const registrarFijos = (fijos, now, azar = Math.random) => (prev) => {
  const lista = registros(prev);
  const hechos = registradosEn(lista, mesKey(now));
  const nuevos = [];
  for (const f of fijos) {
    if (hechos.has(f.id)) continue;
    hechos.add(f.id);
    nuevos.unshift(gastoDeFijo(f, now, azar()));
  }
  return nuevos.length ? [...nuevos, ...lista] : prev;
};

/**
 * A one-off expense from the form, or null when the form is not valid. It keeps the rate of
 * its moment (`bcv`), so one paid in bolívares reads and counts in them at that rate, and who
 * paid it in which shift (`firma`): one paid in cash during a shift comes out of that drawer.
 */
export function nuevoGasto({ desc, monto, method }, now, { bcv = 0, firma = {} } = {}) {
  if (!formValido(desc, monto)) return null;
  const tasa = numero(bcv);
  return { id: now, ts: now, desc: texto(desc).trim(), monto: montoDe(monto), method, ...(tasa > 0 ? { bcv: tasa } : {}), ...firma };
}

/** A fixed-cost template from the form, or null when the form is not valid. */
export function nuevoFijo({ desc, monto }, now) {
  if (!formValido(desc, monto)) return null;
  return { id: now, desc: texto(desc).trim(), monto: montoDe(monto) };
}

/** New expenses go to the front. */
export const agregarAlFrente = (registro) => (prev) => [registro, ...registros(prev)];
/** New templates go to the end. */
export const agregarAlFinal = (registro) => (prev) => [...registros(prev), registro];
/** The list without the record of that id. */
export const quitarId = (id) => (prev) => registros(prev).filter((r) => r.id !== id);
