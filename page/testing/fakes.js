import { enVentana } from '../src/store/ventana.js';
import { rangoDe } from '../src/store/localStore.js';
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

/**
 * The host's store commands over an in-memory database, with the host's rules: a list is
 * kept one text per element, a change to a list must match what is stored, and the
 * operations of one call land all together or not at all. `refuse` makes store_apply fail
 * (a full disk); `failBackups` makes store_backup fail.
 */
// A damaged element has no ts the host could read: it counts as recent.
function leer(text) {
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}

// The positions of a list's elements that the page's window starting at `desde` holds.
function windowIndices(items, desde) {
  const out = [];
  items.forEach((text, i) => {
    if (enVentana(leer(text), desde)) out.push(i);
  });
  return out;
}

// A change to the window of a list, as the host applies it: older elements stay in place.
function windowOp(next, op) {
  const e = next.get(op.k);
  if (op.op === 'remove') {
    if (!e?.items) return next.delete(op.k);
    const rest = e.items.filter((text) => !enVentana(leer(text), op.desde));
    if (rest.length) next.set(op.k, { items: rest });
    else next.delete(op.k);
    return;
  }
  const items = e?.items ? [...e.items] : [];
  const w = windowIndices(items, op.desde);
  let { at, del, keep } = op;
  if (op.op === 'list') {
    at = 0;
    del = w.length;
    keep = 0;
  } else if (!e?.items || at + del + keep !== w.length) throw new Error('no coincide');
  const removed = new Set(w.slice(at, at + del));
  const place = del > 0 ? w[at] : at > 0 ? w[at - 1] + 1 : 0;
  const whole = [];
  items.forEach((text, i) => {
    if (i === place) whole.push(...op.items);
    if (!removed.has(i)) whole.push(text);
  });
  if (place >= items.length) whole.push(...op.items);
  next.set(op.k, { items: whole });
}

export function fakeHost({ stored = {}, migrado = true, aviso = null, files = {}, parcialDesde = Infinity } = {}) {
  let db = new Map();
  for (const [k, v] of Object.entries(stored)) {
    db.set(k, Array.isArray(v) ? { items: v.map((x) => JSON.stringify(x)) } : { text: JSON.stringify(v), json: true });
  }
  const folder = new Map(Object.entries(files));
  const calls = [];
  const host = {
    db: () => db,
    folder,
    calls,
    migrado,
    aviso,
    refuse: false,
    failBackups: false,
    failLoads: 0,
    /** Elements of the window before its `primero` from which a first answer is partial. */
    parcialDesde,
    /** Where the export goes; null: the owner cancelled the save dialog. */
    exportTarget: 'descargas',
    /** The last number given in each series. */
    cuentas: new Map(),
    count: (cmd) => calls.filter(([c]) => c === cmd).length,
    args: (cmd) => calls.filter(([c]) => c === cmd).map(([, a]) => a),
    /** A key's text as the page's JSON encoding gives it. */
    text(key) {
      const e = db.get(key);
      if (!e) return null;
      return e.items ? `[${e.items.join(',')}]` : e.text;
    },
    invoke(cmd, args) {
      calls.push([cmd, args]);
      try {
        return Promise.resolve(answer(cmd, args));
      } catch (error) {
        return Promise.reject(String(error.message ?? error));
      }
    },
  };

  // As the host numbers: a list element marked "numerar" gets its series' next number in
  // place of the mark, told in the answer.
  function numerarOp(op, i, cuentas, numeros) {
    if (!Array.isArray(op.items)) return op;
    const items = op.items.map((texto, j) => {
      const x = leer(texto);
      if (!x || typeof x !== 'object' || typeof x.numerar !== 'string') return texto;
      const serie = x.numerar;
      const nro = (cuentas.get(serie) ?? 0) + 1;
      cuentas.set(serie, nro);
      numeros.push({ op: i, item: j, serie, nro });
      const { numerar: _m, ...resto } = x;
      return JSON.stringify({ ...resto, nro, serie });
    });
    return { ...op, items };
  }

  function importText(next, key, text) {
    try {
      const parsed = JSON.parse(text);
      next.set(key, Array.isArray(parsed) ? { items: parsed.map((x) => JSON.stringify(x)) } : { text, json: true });
    } catch {
      next.set(key, { text });
    }
  }

  function answer(cmd, args) {
    switch (cmd) {
      case 'store_load': {
        if (host.failLoads > 0) {
          host.failLoads--;
          throw new Error('no se pudo leer');
        }
        const v = {};
        const t = {};
        const ventana = args.ventana;
        const antes = (ventana?.claves ?? []).reduce((n, k) => {
          const ts = (db.get(k)?.items ?? []).map((x) => leer(x)?.ts);
          return n + ts.filter((t) => typeof t === 'number' && t >= ventana.desde && t < ventana.primero).length;
        }, 0);
        const parcial = typeof ventana?.primero === 'number' && ventana.primero > ventana.desde && antes >= host.parcialDesde;
        const desde = parcial ? ventana.primero : ventana?.desde;
        const enLaVentana = (k, e) => (ventana?.claves?.includes(k) ? windowIndices(e.items, desde).map((i) => e.items[i]) : e.items);
        for (const [k, e] of db) {
          if (e.items && ventana?.claves?.includes(k)) {
            const items = enLaVentana(k, e);
            if (args.separado) t[k] = `[${items.join(',')}]`;
            else v[k] = `[${items.join(',')}]`;
          } else if (e.items && !args.separado) v[k] = `[${e.items.join(',')}]`;
          else if (e.json && !args.separado) v[k] = e.text;
          else t[k] = host.text(k);
        }
        const vText = Object.entries(v).map(([k, x]) => `${JSON.stringify(k)}:${x}`).join(',');
        const text = `{"migrado":${host.migrado}${parcial ? ',"parcial":true' : ''},"aviso":${JSON.stringify(host.aviso)},"v":{${vText}},"t":${JSON.stringify(t)}}`;
        host.aviso = null; // told once per run
        return text;
      }
      case 'store_apply': {
        if (host.refuse) throw new Error('database or disk is full');
        const next = new Map(db);
        const numeros = [];
        const cuentas = new Map(host.cuentas);
        for (const [i, original] of args.ops.entries()) {
          const op = numerarOp(original, i, cuentas, numeros);
          if (op.desde !== undefined) {
            windowOp(next, op);
            continue;
          }
          if (op.op === 'set') next.set(op.k, { text: op.text, json: true });
          else if (op.op === 'raw') next.set(op.k, { text: op.text });
          else if (op.op === 'list') next.set(op.k, { items: [...op.items] });
          else if (op.op === 'remove') next.delete(op.k);
          else if (op.op === 'splice') {
            const e = next.get(op.k);
            if (!e?.items || op.at + op.del + op.keep !== e.items.length) throw new Error('no coincide');
            const items = [...e.items.slice(0, op.at), ...op.items, ...e.items.slice(e.items.length - op.keep)];
            next.set(op.k, { items });
          } else throw new Error('operación inválida');
        }
        db = next;
        host.cuentas = cuentas;
        return numeros.length ? { numeros } : null;
      }
      case 'store_import': {
        const next = new Map(db);
        for (const [k, text] of Object.entries(args.entries)) importText(next, k, text);
        db = next;
        host.migrado = true;
        return null;
      }
      case 'store_backup': {
        if (host.failBackups) throw new Error('no space');
        // A copy before an action lives apart; only its place is answered.
        if (args.antes) return { nombre: 'zumi-reposteria-antes.json', carpeta: `antes-de-${args.antes}` };
        const data = {};
        for (const k of db.keys()) if (k.startsWith('dulce_')) data[k] = host.text(k);
        Object.assign(data, args.overrides ?? {});
        for (const [k, { desde, text }] of Object.entries(args.ventanas ?? {})) {
          const older = (db.get(k)?.items ?? []).filter((x) => !enVentana(leer(x), desde));
          data[k] = `[${[...JSON.parse(text).map((x) => JSON.stringify(x)), ...older].join(',')}]`;
        }
        folder.set(`zumi-reposteria-${folder.size}.json`, JSON.stringify({ app: 'varazivede', ver: 1, ts: 0, data }));
        return null;
      }
      case 'store_restore': {
        if (!folder.has(args.name)) throw new Error('no such file');
        const parsed = JSON.parse(folder.get(args.name));
        if (host.refuse) throw new Error('database or disk is full');
        const next = new Map(db);
        for (const [k, text] of Object.entries(parsed.data ?? {})) {
          if (typeof text !== 'string') continue;
          // As the host: a plain PIN gives way to the page's digest, or is left out.
          if (k === 'dulce_pin' && /^[0-9]{4,6}$/.test(text)) {
            if (typeof args.pin === 'string') next.set(k, { text: args.pin });
            continue;
          }
          importText(next, k, text);
        }
        db = next;
        return null;
      }
      case 'backup_read':
        if (!folder.has(args.name)) throw new Error('no such file');
        return folder.get(args.name);
      case 'store_range': {
        const e = db.get(args.k);
        const page = rangoDe((e?.items ?? []).map((x) => JSON.parse(x)), args);
        return JSON.stringify(page);
      }
      case 'store_export': {
        if (host.refuse) throw new Error('no se pudo escribir');
        return { guardado: host.exportTarget !== null };
      }
      case 'backup_list':
        return [...folder.keys()].sort();
      default:
        throw new Error(`comando desconocido: ${cmd}`);
    }
  }
  return host;
}

/** The newest backup file the fake host wrote, read back. */
export const newestBackup = (host) => JSON.parse([...host.folder.values()].at(-1)).data;
