// Stand-ins for store/index.js in screens drawn in Node (pantallasEnNode.js): the page's
// store needs a page and a host, these hold plain values. Each is the source of a module that
// offers the store's whole interface (store/interfaz.js); storesEnMemoria.test.js holds them
// to it and to the real store's exports, so a change there cannot leave the screen tests
// drawing against a store that no longer exists.

// What each stand-in shares: the records are whole from the start, nothing is backed up, and
// every wait resolves at once. `propio` adds the stand-in's usePersist, store, readRaw, writeRaw.
const conComunes = (propio) => `import { useState } from 'react';
  ${propio}
  export const hasBridge = false;
  export const ESTADOS = Object.freeze({ CARGANDO: 'cargando', PARTE: 'parte', COMPLETO: 'completo',
    SOLO_LECTURA: 'soloLectura', RESTAURANDO: 'restaurando' });
  export const ZUMI_PREFIX = 'dulce_';
  export const BACKUP_DELAY_MS = 4000;
  export const backupLabel = (name) => String(name);
  export const avisarConDialogo = () => {};
  export const ready = Promise.resolve(true);
  export const snapshotData = () => ({});
  export const backupStamp = () => '20261215-163000';
  export const doBackup = async () => true;
  export const backupBefore = async () => true;
  export const scheduleBackup = () => {};
  export const backupList = async () => [];
  export const restoreBackup = async () => false;
  export const exportar = null;
  export const completar = async () => 'completo';
  export const estado = () => 'completo';
  export const onEstado = () => () => {};
  export const desdeEnMemoria = () => -Infinity;
  export const useEstadoRegistros = () => 'completo';
  export const takeNotice = () => null;
  export const whenSaved = async () => true;`;

const sinCambios = 'subscribe: () => () => {}, range: async () => ({ items: [], siguiente: null })';

/** The store as plain state: a screen's persisted values come from `globalThis.__guardado`. */
export const STORE_EN_MEMORIA = conComunes(`
  export function usePersist(key, inicial) {
    const g = globalThis.__guardado ?? {};
    return useState(key in g ? g[key] : inicial);
  }
  export const store = { get: (k, f) => f, set() {}, del() {}, setWhole() {}, delWhole() {}, ${sinCambios} };
  export const readRaw = () => null;
  export const writeRaw = () => true;`);

/** The store as plain values: reads from `__guardado`, writes noted in `__escrito`. */
export const STORE_ANOTADO = conComunes(`
  const g = () => globalThis.__guardado ?? {};
  const nota = (...w) => (globalThis.__escrito ??= []).push(w);
  export function usePersist(key, inicial) { return useState(key in g() ? g()[key] : inicial); }
  export const store = { get: (k, f) => (k in g() ? g()[k] : f), set: (k, v) => nota('set', k, v), del: (k) => nota('del', k),
    setWhole: (k, v) => nota('set', k, v), delWhole: (k) => nota('del', k), ${sinCambios} };
  export const readRaw = () => null;
  export const writeRaw = (k, t) => { nota('raw', k, t); return true; };`);

/**
 * The store as the host's: each key holds a stored text, decoded as JSON on reading; a text
 * that is not JSON reads as the caller's default.
 */
export const STORE_DE_TEXTOS = conComunes(`
  const leer = (k, f) => {
    const g = globalThis.__guardado ?? {};
    if (!(k in g)) return f;
    try { return JSON.parse(g[k]); } catch { return f; }
  };
  export function usePersist(key, inicial) { return useState(() => leer(key, inicial)); }
  export const store = { get: leer, set() {}, del() {}, setWhole() {}, delWhole() {}, ${sinCambios} };
  export const readRaw = (k) => globalThis.__guardado?.[k] ?? null;
  export const writeRaw = () => true;`);
