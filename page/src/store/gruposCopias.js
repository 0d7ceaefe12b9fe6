// How "Copias automáticas" groups the backups: the recent ones, then the history's first
// backup of each day (the newest 30 days) and, older than those, of each month, then the
// copies taken before an import, a restore or a reset.
import { newestFirst } from './backupFile.js';

export const CARPETA_HISTORIAL = 'historial';
export const RECIENTES_MOSTRADAS = 8;
export const DIAS_GUARDADOS = 30;

const dia = (nombre) => /(\d{8})-\d{6}/.exec(nombre)?.[1] ?? nombre;

/**
 * The groups to show, each { titulo, carpeta, nombres } (newest first); a group without
 * backups is left out. `recientes` and `historial` are the folders' listings as answered.
 */
export const CARPETAS_ANTES = [
  { titulo: 'Antes de importar', carpeta: 'antes-de-importar' },
  { titulo: 'Antes de restaurar', carpeta: 'antes-de-restaurar' },
  { titulo: 'Antes de reiniciar', carpeta: 'antes-de-reiniciar' },
];

export function gruposDeCopias(recientes, historial, antes = {}) {
  const delHistorial = newestFirst(Array.isArray(historial) ? historial : []);
  const dias = [];
  const diarias = [];
  const mensuales = [];
  for (const nombre of delHistorial) {
    const d = dia(nombre);
    if (!dias.includes(d) && dias.length < DIAS_GUARDADOS) dias.push(d);
    (dias.includes(d) ? diarias : mensuales).push(nombre);
  }
  return [
    { titulo: 'Recientes', carpeta: null, nombres: newestFirst(Array.isArray(recientes) ? recientes : []).slice(0, RECIENTES_MOSTRADAS) },
    { titulo: 'Diarias', carpeta: CARPETA_HISTORIAL, nombres: diarias },
    { titulo: 'Mensuales', carpeta: CARPETA_HISTORIAL, nombres: mensuales },
    ...CARPETAS_ANTES.map(({ titulo, carpeta }) => ({
      titulo,
      carpeta,
      nombres: newestFirst(Array.isArray(antes?.[carpeta]) ? antes[carpeta] : []),
    })),
  ].filter((g) => g.nombres.length > 0);
}
