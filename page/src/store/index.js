// The page's one store, over the web view's local storage and the host bridge found at start.
import { createStore } from './createStore.js';
import { createUsePersist } from './usePersist.js';

export { ZUMI_PREFIX, BACKUP_APP, BACKUP_KEEP, BACKUP_DELAY_MS } from './constants.js';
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

const instance = createStore({
  storage: openStorage(),
  // Looked up once: from here on the page either has the host or runs without backups.
  bridge: window.__ZUMI__ ?? null,
  win: window,
  now: () => Date.now(),
  setTimeout: (fn, ms) => window.setTimeout(fn, ms),
  clearTimeout: (id) => window.clearTimeout(id),
  alert: (text) => window.alert(text),
  reload: () => window.location.reload(),
});

instance.listen();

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
