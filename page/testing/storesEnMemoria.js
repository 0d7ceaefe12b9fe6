// Stand-ins for store/index.js in screens drawn in Node (pantallasEnNode.js): the page's
// store needs a page and a host, these hold plain values. Each is the source of a module;
// storesEnMemoria.test.js holds them to the real store's interface, so a change there
// cannot leave the screen tests drawing against a store that no longer exists.

/** The store as plain state: a screen's persisted values come from `globalThis.__guardado`. */
export const STORE_EN_MEMORIA = `import { useState } from 'react';
  export function usePersist(key, inicial) {
    const g = globalThis.__guardado ?? {};
    return useState(key in g ? g[key] : inicial);
  }
  export const store = { get: (k, f) => f, set() {}, del() {}, setWhole() {}, delWhole() {}, range: async () => ({ items: [], siguiente: null }) };
  export const exportar = null;
  export const readRaw = () => null;
  export const writeRaw = () => true;
  export const whenSaved = async () => true;
  export const doBackup = async () => true;
  export const backupBefore = async () => true;`;

/** The store as plain values: reads from `__guardado`, writes noted in `__escrito`. */
export const STORE_ANOTADO = `import { useState } from 'react';
  const g = () => globalThis.__guardado ?? {};
  const nota = (...w) => (globalThis.__escrito ??= []).push(w);
  export function usePersist(key, inicial) { return useState(key in g() ? g()[key] : inicial); }
  export const store = { get: (k, f) => (k in g() ? g()[k] : f), set: (k, v) => nota('set', k, v), del: (k) => nota('del', k),
    setWhole: (k, v) => nota('set', k, v), delWhole: (k) => nota('del', k) };
  export const exportar = null;
  export const readRaw = () => null;
  export const writeRaw = (k, t) => { nota('raw', k, t); return true; };
  export const whenSaved = async () => true;
  export const doBackup = async () => true;
  export const backupBefore = async () => true;`;

/**
 * The store as the host's: each key holds a stored text, decoded as JSON on reading; a text
 * that is not JSON reads as the caller's default.
 */
export const STORE_DE_TEXTOS = `import { useState } from 'react';
  const leer = (k, f) => {
    const g = globalThis.__guardado ?? {};
    if (!(k in g)) return f;
    try { return JSON.parse(g[k]); } catch { return f; }
  };
  export function usePersist(key, inicial) { return useState(() => leer(key, inicial)); }
  export const store = { get: leer, set() {}, del() {}, setWhole() {}, delWhole() {} };
  export const exportar = null;
  export const readRaw = (k) => globalThis.__guardado?.[k] ?? null;
  export const writeRaw = () => true;
  export const whenSaved = async () => true;
  export const doBackup = async () => true;
  export const backupBefore = async () => true;`;
