// The page's access to its persistent storage and the automatic backups through the host.
// Everything outside is injected so the rules run the same under tests and in the page.
import {
  ALERT_STORAGE_FULL_BACKED_UP,
  ALERT_STORAGE_FULL_NOT_SAVED,
  BACKUP_DELAY_MS,
  STORAGE_FULL_EVENT,
  ZUMI_PREFIX,
} from './constants.js';
import { backupFileName, backupStamp as stampOf, backupText, namesToPrune, newestFirst, restorableEntries } from './backupFile.js';

// pagehide and beforeunload both fire on one reload; one backup is enough.
const UNLOAD_DEDUPE_MS = 1000;

/**
 * @param {object} deps
 * @param {Storage|null} deps.storage  the key-value storage, or null when it cannot be reached
 * @param {{invoke(cmd: string, args: object): Promise<any>}|null} deps.bridge  the host bridge
 * @param {EventTarget & {document?: Document}} [deps.win]  where the page events live
 * @param {() => number} [deps.now]
 * @param {(fn: () => void, ms: number) => any} [deps.setTimeout]
 * @param {(id: any) => void} [deps.clearTimeout]
 * @param {(text: string) => void} [deps.alert]
 * @param {() => void} [deps.reload]
 */
export function createStore({
  storage,
  bridge,
  win = null,
  now = Date.now,
  setTimeout: arm = globalThis.setTimeout,
  clearTimeout: disarm = globalThis.clearTimeout,
  alert = () => {},
  reload = () => win?.location?.reload(),
}) {
  const hasBridge = !!bridge && typeof bridge.invoke === 'function';
  let pending = null;
  let storageFullAlertShown = false;
  let lastUnloadBackup = -Infinity;

  // A bridge call that throws instead of rejecting must count as a failure too.
  const call = (cmd, args) => Promise.resolve().then(() => bridge.invoke(cmd, args));

  function get(key, fallback) {
    try {
      const text = storage.getItem(key);
      return text === null ? fallback : JSON.parse(text);
    } catch {
      return fallback;
    }
  }

  function set(key, value) {
    let text;
    try {
      text = JSON.stringify(value);
      storage.setItem(key, text);
    } catch {
      raiseStorageFull(key, text);
      return;
    }
    scheduleBackup();
  }

  function del(key) {
    try {
      storage.removeItem(key);
    } catch {
      // Nothing to do: the key stays and is read as before.
    }
  }

  /** Stored text as it is (the PIN digest, restores): no JSON, no backup, no alarm. */
  function readRaw(key) {
    try {
      return storage.getItem(key);
    } catch {
      return null;
    }
  }

  function writeRaw(key, text) {
    try {
      storage.setItem(key, text);
      return true;
    } catch {
      return false;
    }
  }

  function snapshotData() {
    const data = {};
    try {
      for (let i = 0; i < storage.length; i++) {
        const key = storage.key(i);
        if (typeof key === 'string' && key.startsWith(ZUMI_PREFIX)) data[key] = storage.getItem(key);
      }
    } catch {
      // Keep what was collected: a partial backup beats none.
    }
    return data;
  }

  async function makeBackup(override) {
    if (!hasBridge) return false;
    try {
      const ts = now();
      const data = override ? Object.assign(snapshotData(), override) : snapshotData();
      await call('backup_write', { name: backupFileName(new Date(ts)), contents: backupText(ts, data) });
      const list = await call('backup_list', {});
      for (const name of namesToPrune(list)) {
        // Not awaited: a failed deletion leaves a surplus file for the next backup to prune.
        call('backup_delete', { name }).catch(() => {});
      }
      return true;
    } catch {
      return false;
    }
  }

  /** One backup now; resolves true when written and listed, false otherwise, never rejects. */
  const doBackup = () => makeBackup();

  function scheduleBackup() {
    if (!hasBridge) return;
    if (pending !== null) disarm(pending);
    pending = arm(() => {
      pending = null;
      makeBackup();
    }, BACKUP_DELAY_MS);
  }

  function raiseStorageFull(key, text) {
    // The backup carries the text that did not fit, so the latest change survives on disk.
    if (hasBridge) makeBackup(typeof text === 'string' ? { [key]: text } : undefined);
    if (!win) return;
    try {
      const Ev = win.CustomEvent ?? globalThis.CustomEvent ?? Event;
      win.dispatchEvent(new Ev(STORAGE_FULL_EVENT));
    } catch {
      // A listener's failure must not reach the caller of set.
    }
  }

  function onStorageFull() {
    if (storageFullAlertShown) return;
    storageFullAlertShown = true;
    alert(hasBridge ? ALERT_STORAGE_FULL_BACKED_UP : ALERT_STORAGE_FULL_NOT_SAVED);
  }

  function onVisibilityChange() {
    if (win?.document?.visibilityState === 'hidden') scheduleBackup();
  }

  function onUnload() {
    if (!hasBridge) return;
    const t = now();
    if (t - lastUnloadBackup < UNLOAD_DEDUPE_MS) return;
    lastUnloadBackup = t;
    makeBackup();
  }

  /** Registers the page's hidden, unload and storage-full listeners; returns their removal. */
  function listen() {
    if (!win) return () => {};
    const pairs = [
      ['visibilitychange', onVisibilityChange],
      ['pagehide', onUnload],
      ['beforeunload', onUnload],
      [STORAGE_FULL_EVENT, onStorageFull],
    ];
    const targetOf = (type) => (type === 'visibilitychange' && win.document ? win.document : win);
    for (const [type, fn] of pairs) targetOf(type).addEventListener(type, fn);
    return () => {
      for (const [type, fn] of pairs) targetOf(type).removeEventListener(type, fn);
    };
  }

  /** Our backup names, newest first; null when the folder could not be listed. */
  async function backupList() {
    if (!hasBridge) return [];
    try {
      return newestFirst(await call('backup_list', {}));
    } catch {
      return null;
    }
  }

  /**
   * Rewrites the store from a backup file and reloads. Resolves false, with nothing written,
   * when the file cannot be read or is not a JSON object.
   */
  async function restoreBackup(name) {
    if (!hasBridge) return false;
    let entries;
    try {
      entries = restorableEntries(await call('backup_read', { name }), ZUMI_PREFIX);
    } catch {
      return false;
    }
    if (entries === null) return false;
    // A member that does not fit is skipped; the rest still goes in, as the owner asked.
    for (const [key, text] of entries) writeRaw(key, text);
    reload();
    return true;
  }

  return {
    hasBridge,
    store: { get, set, del },
    readRaw,
    writeRaw,
    snapshotData,
    backupStamp: () => stampOf(new Date(now())),
    doBackup,
    scheduleBackup,
    backupList,
    restoreBackup,
    listen,
  };
}
