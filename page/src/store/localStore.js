// The store when the page runs without the host (page/dist opened over http): every record
// in the web view's local storage, read and written as JSON texts. There is no backup
// folder, so nothing is backed up and the backup widget is not shown.
import { ALERT_STORAGE_FULL_NOT_SAVED, STORAGE_FULL_EVENT, ZUMI_PREFIX } from './constants.js';
import { backupStamp as stampOf } from './backupFile.js';

/**
 * @param {object} deps
 * @param {Storage|null} deps.storage  the key-value storage, or null when it cannot be reached
 * @param {EventTarget} [deps.win]  where the page events live
 */
export function createLocalStore({ storage, win = null, now = Date.now, alert = () => {} }) {
  let storageFullAlertShown = false;

  function get(key, fallback) {
    try {
      const text = storage.getItem(key);
      return text === null ? fallback : JSON.parse(text);
    } catch {
      return fallback;
    }
  }

  function set(key, value) {
    try {
      storage.setItem(key, JSON.stringify(value));
    } catch {
      raiseStorageFull();
    }
  }

  function del(key) {
    try {
      storage.removeItem(key);
    } catch {
      // Nothing to do: the key stays and is read as before.
    }
  }

  /** Stored text as it is (the PIN digest): no JSON, no alarm. */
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
      // Keep what was collected.
    }
    return data;
  }

  function raiseStorageFull() {
    if (win) {
      try {
        const Ev = win.CustomEvent ?? globalThis.CustomEvent ?? Event;
        win.dispatchEvent(new Ev(STORAGE_FULL_EVENT));
      } catch {
        // A listener's failure must not reach the caller of set.
      }
    }
    if (storageFullAlertShown) return;
    storageFullAlertShown = true;
    // No backup folder here: the owner must not be told the change is safe.
    alert(ALERT_STORAGE_FULL_NOT_SAVED);
  }

  return {
    hasBridge: false,
    store: { get, set, del },
    readRaw,
    writeRaw,
    snapshotData,
    backupStamp: () => stampOf(new Date(now())),
    doBackup: () => Promise.resolve(false),
    scheduleBackup: () => {},
    backupList: () => Promise.resolve([]),
    restoreBackup: () => Promise.resolve(false),
    listen: () => () => {},
  };
}
