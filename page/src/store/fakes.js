// Test doubles for the store: storage, host bridge, clock and page window.

/** Map-backed storage with the Storage interface; chosen keys (or all) refuse writes. */
export function fakeStorage(entries = {}, { refuse = [] } = {}) {
  const map = new Map(Object.entries(entries));
  const refused = new Set(refuse);
  return {
    map,
    refuseAll: false,
    get length() {
      return map.size;
    },
    key: (i) => [...map.keys()][i] ?? null,
    getItem: (k) => (map.has(k) ? map.get(k) : null),
    setItem(k, v) {
      if (this.refuseAll || refused.has(k)) throw new Error('QuotaExceededError');
      map.set(k, String(v));
    },
    removeItem: (k) => map.delete(k),
  };
}

/** Storage whose every access throws, as a disabled web storage does. */
export const brokenStorage = new Proxy(
  {},
  {
    get() {
      throw new Error('SecurityError');
    },
  },
);

/** Host bridge over an in-memory backups folder; `fail` lists commands that reject. */
export function fakeBridge(files = {}, { fail = [], throwing = [] } = {}) {
  const folder = new Map(Object.entries(files));
  const calls = [];
  const invoke = (cmd, args) => {
    calls.push([cmd, args]);
    if (throwing.includes(cmd)) throw new Error(`${cmd} threw`);
    if (fail.includes(cmd)) return Promise.reject(`${cmd} failed`);
    switch (cmd) {
      case 'backup_write':
        folder.set(args.name, args.contents);
        return Promise.resolve(null);
      case 'backup_read':
        return folder.has(args.name) ? Promise.resolve(folder.get(args.name)) : Promise.reject('no such file');
      case 'backup_list':
        return Promise.resolve([...folder.keys()].sort());
      case 'backup_delete':
        folder.delete(args.name);
        return Promise.resolve(null);
      default:
        return Promise.reject(`unknown ${cmd}`);
    }
  };
  return { folder, calls, invoke, count: (cmd) => calls.filter(([c]) => c === cmd).length };
}

/** Manual clock: timers run only when the test advances time. */
export function fakeClock(start) {
  let t = start;
  let nextId = 1;
  const timers = new Map();
  return {
    now: () => t,
    setTimeout(fn, ms) {
      timers.set(nextId, { at: t + ms, fn });
      return nextId++;
    },
    clearTimeout: (id) => timers.delete(id),
    pending: () => timers.size,
    advance(ms) {
      const end = t + ms;
      for (;;) {
        const due = [...timers].filter(([, x]) => x.at <= end).sort((a, b) => a[1].at - b[1].at)[0];
        if (!due) break;
        timers.delete(due[0]);
        t = due[1].at;
        due[1].fn();
      }
      t = end;
    },
  };
}

/** A window with events and a document whose visibility the test sets. */
export function fakeWindow() {
  const win = new EventTarget();
  win.document = Object.assign(new EventTarget(), { visibilityState: 'visible' });
  return win;
}

/**
 * Puts a fake page window with a map-backed localStorage in place, for modules that open
 * the page's store when they load. Returns the storage's map and the removal.
 */
export function installFakePage() {
  const win = fakeWindow();
  win.localStorage = fakeStorage();
  globalThis.window = win;
  return { guardado: win.localStorage.map, quitar: () => delete globalThis.window };
}

/** Lets every queued promise reaction run. */
export const settle = () => new Promise((r) => setImmediate(r));
