// The store when the page runs without the host (page/dist opened over http): every record
// in the web view's local storage, read and written as JSON texts. There is no backup
// folder, so nothing is backed up and the backup widget is not shown.
import { ALERT_STORAGE_FULL_NOT_SAVED, STORAGE_FULL_EVENT, ZUMI_PREFIX } from './constants.js';
import { backupStamp as stampOf } from './backupFile.js';
import { ESTADOS } from './interfaz.js';
import { crearSuscripciones } from './suscripciones.js';
import { inicioVentana } from './ventana.js';
import { numerarLista, ponerNumeros } from './numeros.js';

/** Without the host, the page keeps the last number of each series here. */
export const CLAVE_NUMEROS = 'dulce_numeros';

/**
 * @param {object} deps
 * @param {Storage|null} deps.storage  the key-value storage, or null when it cannot be reached
 * @param {EventTarget} [deps.win]  where the page events live
 */
/**
 * The elements of `list` with a numeric `ts` in [desde, hasta), newest first (equal `ts` in
 * list order), `limite` at a time; `despues` is the mark an earlier page answered.
 */
export function rangoDe(list, { desde = null, hasta = null, despues = null, limite = 200 } = {}) {
  const lista = Array.isArray(list) ? list : [];
  const dentro = [];
  lista.forEach((item, i) => {
    const ts = item !== null && typeof item === 'object' ? item.ts : undefined;
    if (typeof ts !== 'number' || !Number.isFinite(ts)) return;
    if ((desde !== null && ts < desde) || (hasta !== null && ts >= hasta)) return;
    dentro.push([ts, i, item]);
  });
  dentro.sort((a, b) => b[0] - a[0] || a[1] - b[1]);
  const desdeN = Number.isInteger(Number(despues)) && despues !== null ? Number(despues) : 0;
  const n = Math.max(1, Math.min(1000, Number.isInteger(limite) ? limite : 200));
  const pagina = dentro.slice(desdeN, desdeN + n).map(([, , item]) => item);
  return { items: pagina, siguiente: desdeN + n < dentro.length ? String(desdeN + n) : null };
}

export function createLocalStore({ storage, win = null, now = Date.now, alert = () => {} }) {
  let storageFullAlertShown = false;
  // Only the numbers given here change a value from outside the screens.
  const oyentes = crearSuscripciones();

  function get(key, fallback) {
    try {
      const text = storage.getItem(key);
      return text === null ? fallback : JSON.parse(text);
    } catch {
      return fallback;
    }
  }

  function set(key, value) {
    // Marked elements are numbered here, as the host would in its transaction: the counters
    // are written first, so a number is never given twice even when the list's write fails.
    const { lista, ultimos, cambios } = numerarLista(value, get(CLAVE_NUMEROS, {}));
    try {
      if (cambios.size > 0) storage.setItem(CLAVE_NUMEROS, JSON.stringify(ultimos));
      storage.setItem(key, JSON.stringify(lista));
    } catch {
      raiseStorageFull();
      return;
    }
    if (cambios.size === 0) return;
    oyentes.avisarCon(key, ponerNumeros(cambios));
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
    // Without the host the page holds every element: a whole write is a write, and a range
    // is read from the list it holds.
    store: {
      get, set, del, setWhole: set, delWhole: del, subscribe: oyentes.subscribe,
      range: (key, opciones) => Promise.resolve(rangoDe(get(key, []), opciones)),
    },
    readRaw,
    writeRaw,
    snapshotData,
    backupStamp: () => stampOf(new Date(now())),
    doBackup: () => Promise.resolve(false),
    backupBefore: () => Promise.resolve(true),
    scheduleBackup: () => {},
    backupList: () => Promise.resolve([]),
    restoreBackup: () => Promise.resolve(false),
    // The page builds the export file itself.
    exportar: null,
    listen: () => () => {},
    // Every value is read when asked: nothing to load, nothing to complete.
    load: () => Promise.resolve(true),
    completar: () => Promise.resolve(ESTADOS.COMPLETO),
    estado: () => ESTADOS.COMPLETO,
    onEstado: oyentes.onEstado,
    // As with the host, sales older than the window are shown, not returned.
    desdeEnMemoria: () => inicioVentana(now()),
    takeNotice: () => null,
    whenSaved: () => Promise.resolve(true),
  };
}
