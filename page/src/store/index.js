// The page's one store. Inside the host the records live in the host's database; opened
// without the host (page/dist over http), in the web view's local storage.
import { createLocalStore } from './localStore.js';
import { createHostStore } from './hostStore.js';
import { createUsePersist } from './usePersist.js';

export { ZUMI_PREFIX, BACKUP_DELAY_MS } from './constants.js';
export { backupLabel } from './backupFile.js';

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
        ...timers,
      })
    : createLocalStore({ storage: openStorage(), ...timers });

instance.listen();

/** Resolves once every value is in memory; the shell draws only then. */
export const ready = instance.load ? instance.load() : Promise.resolve(true);
/** True while only the first part of the records is held (see `completar`). */
export const parcial = () => (instance.parcial ? instance.parcial() : false);
/**
 * After a partial load, brings the rest; resolves true once every value is in memory. The shell
 * is drawn anew from it then; until then nothing may be changed.
 */
export const completar = () => (instance.completar ? instance.completar() : Promise.resolve(true));
/** What the owner must be told at start (a damaged records file), or null; told once. */
export const takeNotice = () => (instance.takeNotice ? instance.takeNotice() : null);
/**
 * Resolves once every write made so far is stored (true) or refused (false). Call it before
 * reloading the page after writing, or the last writes may never reach the records.
 */
export const whenSaved = () => (instance.whenSaved ? instance.whenSaved() : Promise.resolve(true));
/**
 * Writes the export file from the host's records (every record, archived ones included);
 * null without the host, where the page builds the file itself.
 */
export const exportar = instance.exportar ?? null;
/** The host's copy before an import, a restore or a reset ({ nombre, carpeta } or null); true without the host. */
export const backupBefore = (accion) => (instance.backupBefore ? instance.backupBefore(accion) : Promise.resolve(true));

export const {
  hasBridge,
  store,
  readRaw,
  writeRaw,
  snapshotData,
  backupStamp,
  doBackup,
  scheduleBackup,
  backupList,
  restoreBackup,
} = instance;

export const usePersist = createUsePersist(store);
