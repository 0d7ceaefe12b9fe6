// The page's one store. Inside the host the records live in the host's database; opened
// without the host (page/dist over http), in the web view's local storage.
import { useEffect, useState } from 'react';
import { flushSync } from 'react-dom';
import { createLocalStore } from './localStore.js';
import { createHostStore } from './hostStore.js';
import { createUsePersist } from './usePersist.js';

export { ZUMI_PREFIX, BACKUP_DELAY_MS } from './constants.js';
export { backupLabel } from './backupFile.js';
export { ESTADOS } from './interfaz.js';

// Reading window.localStorage itself throws when storage is disabled; the store then
// answers every read with its default and every write with the storage-full alarm.
function openStorage() {
  try {
    return window.localStorage ?? null;
  } catch {
    return null;
  }
}

// A text the host serves beside the page, asked for compressed when the page can undo it.
async function leerDelHost(path) {
  const gz = typeof DecompressionStream === 'function';
  const r = await fetch(gz ? `${path}${path.includes('?') ? '&' : '?'}gz=1` : path, { cache: 'no-store' });
  if (!r.ok || !r.body) throw new Error(r.statusText);
  return gz ? new Response(r.body.pipeThrough(new DecompressionStream('gzip'))).text() : r.text();
}

// How the store tells the owner something: the kit's own notice, which the page hands over
// (the store stays free of the interface). A message raised before that waits for it, once,
// rather than falling back to the web view's box.
let pendientes = [];
let avisarCon = (text) => {
  if (!pendientes.includes(text)) pendientes.push(text);
};
/** Sets the notice the store's messages (storage full) are shown with; shows those waiting. */
export const avisarConDialogo = (fn) => {
  avisarCon = fn;
  const esperando = pendientes;
  pendientes = [];
  for (const text of esperando) fn(text);
};

// Looked up once: from here on the page either has the host or runs without it.
const bridge = window.__ZUMI__ ?? null;
const timers = {
  win: window,
  now: () => Date.now(),
  setTimeout: (fn, ms) => window.setTimeout(fn, ms),
  clearTimeout: (id) => window.clearTimeout(id),
  alert: (text) => avisarCon(text),
  reload: () => window.location.reload(),
};

const instance =
  bridge && typeof bridge.invoke === 'function'
    ? createHostStore({
        bridge,
        fetchText: leerDelHost,
        oldStorage: openStorage(),
        queueMicrotask: (fn) => queueMicrotask(fn),
        // Values that change from outside the screens (the rest of the records) are drawn at
        // once, in one go: no tap can land on a screen still showing the part.
        enLote: (fn) => flushSync(fn),
        ...timers,
      })
    : createLocalStore({ storage: openStorage(), ...timers });

instance.listen();

/** Resolves once every value the first screens need is in memory; the shell draws only then. */
export const ready = instance.load();

export const {
  hasBridge,
  store,
  readRaw,
  writeRaw,
  snapshotData,
  backupStamp,
  doBackup,
  backupBefore,
  scheduleBackup,
  backupList,
  restoreBackup,
  exportar,
  completar,
  estado,
  onEstado,
  desdeEnMemoria,
  takeNotice,
  whenSaved,
} = instance;

export const usePersist = createUsePersist(store);

/** The store's state (interfaz.js ESTADOS), drawn again when it changes. */
export function useEstadoRegistros() {
  const [actual, setActual] = useState(estado);
  useEffect(() => {
    setActual(estado());
    return onEstado(setActual);
  }, []);
  return actual;
}
