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

// The positions of a list's elements that the page's window starting at `desde` holds; with
// `antes`, only those stored before it (a first part).
function windowIndices(items, desde, antes = Infinity) {
  const out = [];
  items.forEach((text, i) => {
    if (i < antes && enVentana(leer(text), desde)) out.push(i);
  });
  return out;
}

// A change to the window of a list, as the host applies it: older elements stay in place, and
// so do those from a first part's cut on (`cutAt` finds where the cut now stands).
function windowOp(next, op, cutAt) {
  const e = next.get(op.k);
  const antes = op.corte === undefined ? Infinity : cutAt(op.k, op.corte, e?.items ?? []);
  if (op.op === 'remove') {
    if (!e?.items) return next.delete(op.k);
    const rest = e.items.filter((text, i) => i >= antes || !enVentana(leer(text), op.desde));
    if (rest.length) next.set(op.k, { items: rest });
    else next.delete(op.k);
    return;
  }
  const items = e?.items ? [...e.items] : [];
  const w = windowIndices(items, op.desde, antes);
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
    /** Set as the file being replaced after a first part: the rest comes whole, and writes are refused. */
    reemplazada: false,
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

  // A first part's cut, as the host marks it: the element it starts the rest at (the rest is
  // never changed from the page while the cut stands). Answered as a number's text.
  const marcas = new Map();
  const cutAt = (key, corte, items) => {
    const text = marcas.get(`${key}:${corte}`);
    if (text === undefined) throw new Error('corte desconocido');
    const i = items.indexOf(text);
    return i < 0 ? items.length : i;
  };

  // The page's first part of one list: the front of its window up to the last element from
  // `primero` on (or without ts); null when nothing of the window follows.
  function firstPart(key, items, desde, primero) {
    const w = windowIndices(items, desde);
    let last = -1;
    for (const i of w) if (!(typeof leer(items[i])?.ts === 'number' && leer(items[i]).ts < primero)) last = i;
    if (last + 1 >= items.length || !w.some((i) => i > last)) return null;
    const corte = String(marcas.size + 1);
    marcas.set(`${key}:${corte}`, items[last + 1]);
    return corte;
  }

  function loadAnswer(args) {
    const v = {};
    const t = {};
    const ventana = args.ventana;
    const claves = ventana?.claves ?? [];
    const resto = ventana?.cortes && !host.reemplazada ? ventana.cortes : null;
    const antes = claves.reduce((n, k) => {
      const ts = (db.get(k)?.items ?? []).map((x) => leer(x)?.ts);
      return n + ts.filter((x) => typeof x === 'number' && x >= ventana.desde && x < ventana.primero).length;
    }, 0);
    const pideParte = typeof ventana?.primero === 'number' && ventana.primero > ventana.desde && antes >= host.parcialDesde;
    const cortes = {};
    if (pideParte) {
      for (const k of claves) {
        const corte = db.get(k)?.items ? firstPart(k, db.get(k).items, ventana.desde, ventana.primero) : null;
        if (corte !== null) cortes[k] = corte;
      }
    }
    const parcial = Object.keys(cortes).length > 0;
    const put = (k, text, esLista) => {
      if (args.separado || !esLista) t[k] = text;
      else v[k] = text;
    };
    for (const [k, e] of db) {
      if (resto) {
        if (!(k in resto)) continue;
        const desde = cutAt(k, resto[k], e.items ?? []);
        put(k, `[${windowIndices(e.items, ventana.desde).filter((i) => i >= desde).map((i) => e.items[i]).join(',')}]`, true);
      } else if (e.items && claves.includes(k)) {
        const hasta = k in cortes ? cutAt(k, cortes[k], e.items) : Infinity;
        put(k, `[${windowIndices(e.items, ventana.desde, hasta).map((i) => e.items[i]).join(',')}]`, true);
      } else if (e.items) put(k, `[${e.items.join(',')}]`, true);
      else if (e.json && !args.separado) v[k] = e.text;
      else t[k] = host.text(k);
    }
    const vText = Object.entries(v).map(([k, x]) => `${JSON.stringify(k)}:${x}`).join(',');
    const marcasTexto = resto ? '"resto":true,' : `"migrado":${host.migrado},${parcial ? `"parcial":true,"cortes":${JSON.stringify(cortes)},` : ''}`
      + (ventana?.cortes && host.reemplazada ? '"reemplazado":true,' : '');
    if (ventana?.cortes && host.reemplazada) host.reemplazada = false;
    const text = `{${marcasTexto}"aviso":${JSON.stringify(host.aviso)},"v":{${vText}},"t":${JSON.stringify(t)}}`;
    host.aviso = null; // told once per run
    return text;
  }

  function answer(cmd, args) {
    switch (cmd) {
      case 'store_load': {
        if (host.failLoads > 0) {
          host.failLoads--;
          throw new Error('no se pudo leer');
        }
        return loadAnswer(args);
      }
      case 'store_apply': {
        if (host.refuse) throw new Error('database or disk is full');
        if (host.reemplazada) throw new Error('los registros se reemplazaron por una copia; el cambio no se guardó');
        const next = new Map(db);
        const numeros = [];
        const cuentas = new Map(host.cuentas);
        for (const [i, original] of args.ops.entries()) {
          const op = numerarOp(original, i, cuentas, numeros);
          if (op.desde !== undefined) {
            windowOp(next, op, cutAt);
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
