// The store when the page runs inside the host: the records live in the host's database.
// The page holds one copy of every value in memory, loaded once before the shell draws, so
// reads stay synchronous; of the long lists (CLAVES_VENTANA) it holds only the working
// window. When that window holds many months, the load comes in two parts: first the front of
// the window up to this month's last element (the state PARTE: the host says where it cut each
// list), drawn and used at once, then the rest (`completar`), joined after it. Every change to
// the long lists is a change to that window (in PARTE, to the part before its cut): older
// elements stay in the database untouched, read by range (`range`) when asked. Only `setWhole`
// and `delWhole` (import, reset) replace a whole list. Writes are sent as changes (a list's
// changed middle, not the list), those of one turn of the event loop together, to be committed
// in one transaction. Backups and the export file are written by the host from its database.
import {
  ALERT_LOAD_FAILED,
  ALERT_STORAGE_FULL_BACKED_UP,
  ALERT_STORAGE_FULL_NOT_SAVED,
  BACKUP_DELAY_MS,
  CLAVES_VENTANA,
  STORAGE_FULL_EVENT,
  ZUMI_PREFIX,
} from './constants.js';
import { backupStamp as stampOf, esCopiaEntera, newestFirst } from './backupFile.js';
import { itemText, listDiff } from './listDiff.js';
import { inicioVentana } from './ventana.js';
import { inicioMes } from '../kit/dates.js';
import { demasiadoHondo } from './hondura.js';
import { ESTADOS } from './interfaz.js';
import { crearSuscripciones } from './suscripciones.js';
import { numerado, ponerNumeros, serieMarcada } from './numeros.js';

// pagehide and beforeunload both fire on one reload; one backup is enough.
const UNLOAD_DEDUPE_MS = 1000;

// What a load answer says besides the records: the host's reason for having none ("fallo"),
// and a message for the owner ("aviso"); null when it says nothing.
const textoDe = (answer, campo) => (typeof answer?.[campo] === 'string' && answer[campo] ? answer[campo] : null);

// The file a first part was read from failed its check and was replaced: what was typed from it
// was refused by the host.
const NO_GUARDADO_EN_PARTE =
  'Lo que registraste mientras se abría la app no se guardó, porque se hizo sobre el archivo dañado: revísalo y regístralo de nuevo.';

// A cut as the host writes it: a whole number, as text (it may not fit a JavaScript number).
const esCorte = (v) => typeof v === 'string' && /^-?\d{1,19}$/.test(v);

function parseOr(text, fallback) {
  try {
    return { ok: true, value: JSON.parse(text) };
  } catch {
    return fallback;
  }
}

/**
 * @param {object} deps
 * @param {{invoke(cmd: string, args: object): Promise<any>}} deps.bridge  the host bridge
 * @param {((path: string) => Promise<string>)|null} [deps.fetchText]  reads a text the host
 *   serves beside the page (the records at "registros")
 * @param {Storage|null} [deps.oldStorage]  the web view's storage, moved into the host once
 * @param {EventTarget & {document?: Document}} [deps.win]
 */
export function createHostStore({
  bridge,
  fetchText = null,
  oldStorage = null,
  win = null,
  now = Date.now,
  setTimeout: arm = globalThis.setTimeout,
  clearTimeout: disarm = globalThis.clearTimeout,
  queueMicrotask: soon = globalThis.queueMicrotask,
  alert = () => {},
  reload = () => win?.location?.reload(),
  enLote = (fn) => fn(),
}) {
  // A bridge call that throws instead of rejecting must count as a failure too.
  const call = (cmd, args) => Promise.resolve().then(() => bridge.invoke(cmd, args));

  /** key → { ok, value, text }: `text` is known for values written or loaded as raw texts. */
  const memory = new Map();
  /** key → what the database holds, as the base of the next change: the list, or { value }. */
  const stored = new Map();
  /** Keys whose latest value is not in the database; every backup carries them. */
  const unsaved = new Set();
  /** key → the change waiting to be sent: { value } | { raw } | { remove: true } */
  let pending = new Map();
  let inFlight = null;
  let flushQueued = false;
  let estado = ESTADOS.CARGANDO;
  // key → where the host cut the page's first part of that long list, while in PARTE.
  const cortes = new Map();
  // In PARTE: a change was sent; one was refused (told once the rest says why).
  let escritoEnParte = false;
  let fallosEnParte = false;
  let completando = null;
  const oyentes = crearSuscripciones(enLote);
  let pendingBackup = null;
  let storageFullAlertShown = false;
  let lastUnloadBackup = -Infinity;
  let notice = null;
  // Where the working window of the long lists starts, and this month; fixed at load.
  let desde = inicioVentana(now());
  let primero = inicioMes(now());
  const windowed = (key) => CLAVES_VENTANA.includes(key);
  const puedeEscribir = () => estado === ESTADOS.PARTE || estado === ESTADOS.COMPLETO;

  function cambiarEstado(nuevo, claves = []) {
    estado = nuevo;
    oyentes.avisar(claves, nuevo);
  }

  // ---- reading ----

  function get(key, fallback) {
    const entry = memory.get(key);
    return entry && entry.ok ? entry.value : fallback;
  }

  function textOf(key) {
    const entry = memory.get(key);
    if (!entry) return null;
    if (typeof entry.text === 'string') return entry.text;
    return JSON.stringify(entry.value) ?? 'undefined';
  }

  function readRaw(key) {
    try {
      return textOf(key);
    } catch {
      return null;
    }
  }

  function snapshotData() {
    const data = {};
    for (const key of memory.keys()) {
      if (!key.startsWith(ZUMI_PREFIX)) continue;
      try {
        data[key] = textOf(key);
      } catch {
        // A value that cannot be written as text is left out; the others still count.
      }
    }
    return data;
  }

  // ---- writing ----

  function queue(key, change) {
    pending.delete(key); // the latest change goes in the order it was made
    pending.set(key, change);
    if (flushQueued) return;
    flushQueued = true;
    soon(() => {
      flushQueued = false;
      flush();
    });
  }

  function set(key, value) {
    memory.set(key, { ok: true, value });
    queue(key, { value });
  }

  function del(key) {
    memory.delete(key);
    queue(key, { remove: true });
  }

  /** Writes a long list whole, older elements included (an import). Any other key: `set`. */
  function setWhole(key, value) {
    memory.set(key, { ok: true, value });
    cortes.delete(key); // nothing of the rest is left to join
    queue(key, { value, whole: true });
  }

  /** Removes a long list whole, older elements included (the reset). Any other key: `del`. */
  function delWhole(key) {
    memory.delete(key);
    cortes.delete(key);
    queue(key, { remove: true, whole: true });
  }

  /** Stored text as it is (the PIN digest): no JSON. Resolves only in memory at once. */
  function writeRaw(key, text) {
    const parsed = parseOr(text, { ok: false });
    memory.set(key, { ok: parsed.ok, value: parsed.value, text });
    queue(key, { raw: text });
    return true;
  }

  // The operation that brings the database from what it holds to `change`, and the new
  // base it leaves; no operation when nothing changed.
  function operation(key, change) {
    if (windowed(key) && !change.whole) return windowOperation(key, change);
    const { op, base, elems } = plainOperation(key, change);
    // After a whole write the page's copy is not its window: the next change is sent whole
    // (the host then finds what changed in the window itself).
    return { op, base: change.whole ? undefined : base, elems };
  }

  function plainOperation(key, change) {
    if (change.remove) return { op: { op: 'remove', k: key }, base: undefined };
    if ('raw' in change) return { op: { op: 'raw', k: key, text: change.raw }, base: null };
    const { value } = change;
    const base = change.whole ? undefined : stored.get(key);
    if (Array.isArray(value)) {
      if (!Array.isArray(base)) {
        const list = conNumerosDados(key, value, value);
        return { op: { op: 'list', k: key, items: list.map(itemText) }, base: list, elems: list };
      }
      const diff = listDiff(base, value);
      if (!diff) return { op: null, base: value };
      const { at, del: removed, keep } = diff;
      const list = conNumerosDados(key, value, diff.items);
      const items = list.slice(at, list.length - keep);
      return { op: { op: 'splice', k: key, at, del: removed, keep, items: items.map(itemText) }, base: list, elems: items };
    }
    if (base && !Array.isArray(base) && base.value === value) return { op: null, base };
    const text = JSON.stringify(value);
    // undefined and functions have no JSON: kept as the text a web storage would keep.
    const op = text === undefined ? { op: 'raw', k: key, text: String(value) } : { op: 'set', k: key, text };
    return { op, base: { value } };
  }

  // A change to the window of a long list: every operation says where the window starts, and
  // in PARTE where its first part ends. A value that is no list (never written by a screen)
  // leaves the window empty.
  function windowOperation(key, change) {
    const ventana = estado === ESTADOS.PARTE && cortes.has(key) ? { desde, corte: cortes.get(key) } : { desde };
    if (change.remove) return { op: { op: 'remove', k: key, ...ventana }, base: undefined };
    const value = 'raw' in change ? parseOr(change.raw, { value: null }).value : change.value;
    const list = Array.isArray(value) ? value : [];
    const base = stored.get(key);
    if (!Array.isArray(base)) {
      const whole = conNumerosDados(key, list, list);
      return { op: { op: 'list', k: key, items: whole.map(itemText), ...ventana }, base: whole, elems: whole };
    }
    const diff = listDiff(base, list);
    if (!diff) return { op: null, base: list };
    const { at, del: removed, keep } = diff;
    const nueva = conNumerosDados(key, list, diff.items);
    const items = nueva.slice(at, nueva.length - keep);
    return { op: { op: 'splice', k: key, at, del: removed, keep, items: items.map(itemText), ...ventana }, base: nueva, elems: items };
  }

  function flush() {
    if (inFlight || !puedeEscribir() || pending.size === 0) return;
    const batch = pending;
    pending = new Map();
    const ops = [];
    // Beside each op: its key and the elements it sends, where a number given lands.
    const enviados = [];
    const bases = [];
    const unwritable = [];
    for (const [key, change] of batch) {
      try {
        const { op, base, elems } = operation(key, change);
        if (op) {
          ops.push(op);
          enviados.push({ key, elems: elems ?? [] });
        }
        bases.push([key, base]);
      } catch {
        // A value that cannot be written as JSON (a cycle) fails alone: the sale made in the
        // same turn is still stored.
        batch.delete(key);
        unwritable.push(key);
      }
    }
    if (unwritable.length) failed(unwritable);
    if (ops.length === 0) {
      // Unchanged values still count as written (a screen appearing writes its values).
      scheduleBackup();
      return;
    }
    if (estado === ESTADOS.PARTE) escritoEnParte = true;
    inFlight = call('store_apply', { ops })
      .then(
        (answer) => {
          for (const [key, base] of bases) {
            if (base === undefined) stored.delete(key);
            else stored.set(key, base);
            unsaved.delete(key);
          }
          ponerNumerosDados(answer, enviados);
          scheduleBackup();
        },
        () => failed(batch.keys()),
      )
      .finally(() => {
        inFlight = null;
        flush();
      });
  }

  // ---- numbers given by the host ----

  /** "serie␀id" → the number given to that element in this page's life. */
  const dados = new Map();
  const claveDado = (serie, id) => `${serie}\u0000${String(id)}`;

  // A copy of an element made from it before its number came (still marked) is sent with that
  // number, never as a new element to number. `cambiados` are the elements about to be sent:
  // the list is answered with the copies numbered, and memory and the screens follow it.
  function conNumerosDados(key, list, cambiados) {
    if (dados.size === 0) return list;
    const cambios = new Map();
    for (const x of cambiados) {
      const serie = serieMarcada(x);
      if (serie === null || x.id === undefined || x.id === null) continue;
      const nro = dados.get(claveDado(serie, x.id));
      if (nro !== undefined) cambios.set(x, numerado(x, serie, nro));
    }
    if (cambios.size === 0) return list;
    const actualizar = ponerNumeros(cambios);
    const nueva = actualizar(list);
    memory.set(key, { ok: true, value: nueva });
    oyentes.avisarCon(key, actualizar);
    return nueva;
  }

  // The host's answer to a change: the numbers it gave ({ numeros: [{ op, item, serie, nro }] }).
  // Each numbered element takes the place of the marked one in what the database holds, in
  // memory and in what waits to be sent, with no new write; then the screens are told.
  function ponerNumerosDados(answer, enviados) {
    let respuesta = answer;
    if (typeof respuesta === 'string') respuesta = parseOr(respuesta, { value: null }).value;
    const numeros = Array.isArray(respuesta?.numeros) ? respuesta.numeros : [];
    const porClave = new Map();
    for (const n of numeros) {
      const enviado = enviados[n?.op];
      const x = enviado?.elems?.[n?.item];
      if (!enviado || serieMarcada(x) !== n.serie || !Number.isSafeInteger(n.nro) || n.nro < 1) continue;
      if (x.id !== undefined && x.id !== null) dados.set(claveDado(n.serie, x.id), n.nro);
      if (!porClave.has(enviado.key)) porClave.set(enviado.key, new Map());
      porClave.get(enviado.key).set(x, numerado(x, n.serie, n.nro));
    }
    for (const [key, cambios] of porClave) {
      const actualizar = ponerNumeros(cambios);
      const base = stored.get(key);
      if (Array.isArray(base)) stored.set(key, actualizar(base));
      const entry = memory.get(key);
      if (entry?.ok) memory.set(key, { ok: true, value: actualizar(entry.value) });
      const esperando = pending.get(key);
      if (esperando && 'value' in esperando) pending.set(key, { ...esperando, value: actualizar(esperando.value) });
      oyentes.avisarCon(key, actualizar);
    }
  }

  function failed(keys) {
    for (const key of keys) {
      // What the database holds is no longer known: the next write sends the value whole.
      stored.delete(key);
      unsaved.add(key);
    }
    // From a first part, the rest tells why (a full disk, or a file replaced meanwhile).
    if (estado === ESTADOS.PARTE) fallosEnParte = true;
    else raiseStorageFull();
  }

  function raiseStorageFull() {
    const backedUp = makeBackup();
    if (win) {
      try {
        const Ev = win.CustomEvent ?? globalThis.CustomEvent ?? Event;
        win.dispatchEvent(new Ev(STORAGE_FULL_EVENT));
      } catch {
        // A listener's failure must not stop the store.
      }
    }
    // The owner is told that the changes are safe only when a backup holding them was written.
    backedUp.then((ok) => {
      if (storageFullAlertShown) return;
      storageFullAlertShown = true;
      alert(ok ? ALERT_STORAGE_FULL_BACKED_UP : ALERT_STORAGE_FULL_NOT_SAVED);
    });
  }

  /**
   * Sends what is waiting now and resolves once every change made so far has been answered:
   * true when all of them are stored. For a caller that reloads the page right after writing.
   */
  async function whenSaved() {
    for (;;) {
      flush();
      if (inFlight) await inFlight;
      else break;
    }
    return pending.size === 0 && unsaved.size === 0;
  }

  // ---- backups ----

  /**
   * With `siHayCambios`, the host writes a backup only when the records changed in this run:
   * a start, a hidden window or a reload that changed nothing adds no copy, so restarts never
   * push the real history out of the folder.
   */
  async function makeBackup(siHayCambios = false) {
    try {
      await call('store_backup', unsaved.size ? unsavedTexts() : siHayCambios ? { siHayCambios } : {});
      return true;
    } catch {
      return false;
    }
  }

  // What the records could not keep, to stand in for their texts in a backup or export. The
  // window of a long list stands in for the window only: the host adds the older elements. A
  // first part stands for nothing yet: the rest joins it first.
  function unsavedTexts() {
    const out = {};
    for (const key of unsaved) {
      if (estado === ESTADOS.PARTE && cortes.has(key)) continue;
      const text = textOf(key);
      if (text === null) continue;
      if (windowed(key)) {
        out.ventanas ??= {};
        out.ventanas[key] = { desde, text };
      } else {
        out.overrides ??= {};
        out.overrides[key] = text;
      }
    }
    return out;
  }

  const doBackup = () => makeBackup();

  /**
   * Has the host write a copy of the records before an import, a restore or a reset
   * ('importar', 'restaurar', 'reiniciar'), kept apart from the recent backups. Resolves
   * { nombre, carpeta } of the copy, or null when it could not be written.
   */
  async function backupBefore(accion) {
    await completar();
    try {
      const answer = await call('store_backup', { ...(unsaved.size ? unsavedTexts() : {}), antes: accion });
      const copia = typeof answer === 'string' ? JSON.parse(answer) : answer;
      return typeof copia?.nombre === 'string' && typeof copia?.carpeta === 'string' ? copia : null;
    } catch {
      return null;
    }
  }

  /**
   * Elements of a long list with `ts` in [desde, hasta) (either may be left out), newest
   * first, `limite` at most (the host caps it), after the mark `despues` of an earlier page.
   * Resolves { items, siguiente }: `siguiente` is the mark of the next page, or null.
   */
  async function range(key, { desde: from = null, hasta = null, despues = null, limite = null } = {}) {
    const args = { k: key };
    if (from !== null) args.desde = from;
    if (hasta !== null) args.hasta = hasta;
    if (despues !== null) args.despues = despues;
    if (limite !== null) args.limite = limite;
    const answer = await call('store_range', args);
    const page = typeof answer === 'string' ? JSON.parse(answer) : answer;
    return { items: Array.isArray(page?.items) ? page.items : [], siguiente: page?.siguiente ?? null };
  }

  /**
   * The export file, written by the host from its database where the owner chooses: the
   * members of `data` are `claves` in order, `pin` carried as its stored text. Resolves
   * true when written, false when the owner chose nowhere; rejects when it failed.
   */
  async function exportar({ app, v, fecha, claves, pin, nombre }) {
    await completar();
    await whenSaved();
    const answer = await call('store_export', { app, v, fecha, claves, pin, nombre, ...unsavedTexts() });
    return answer?.guardado === true;
  }

  function scheduleBackup() {
    if (pendingBackup !== null) disarm(pendingBackup);
    pendingBackup = arm(() => {
      pendingBackup = null;
      makeBackup(true);
    }, BACKUP_DELAY_MS);
  }

  /** Backup names, newest first; `carpeta` names the history subfolder instead of the recent ones. */
  async function backupList(carpeta = null) {
    try {
      return newestFirst(await call('backup_list', carpeta ? { carpeta } : {}));
    } catch {
      return null;
    }
  }

  /** The PIN text a backup file holds, or null (none, or a file that is not JSON). */
  function pinOfBackup(text) {
    try {
      const pin = JSON.parse(text)?.data?.dulce_pin;
      return typeof pin === 'string' ? pin : null;
    } catch {
      return null;
    }
  }

  /**
   * Replaces the records with a backup's, all or none, and reloads. A PIN the file holds is
   * handed to `digestOf`, which answers the digest of a plain PIN (from an older version) or
   * null; the host stores that digest in its place, and never the plain PIN. Resolves false,
   * with nothing changed, when the file cannot be read or written.
   */
  async function restoreBackup(name, digestOf = null, carpeta = null) {
    await completar();
    // Read-only records may be restored (that is the way back), and a restore may follow one
    // that awaits its reload; records still loading may not.
    if (estado === ESTADOS.CARGANDO || estado === ESTADOS.PARTE) return false;
    const antes = estado;
    cambiarEstado(ESTADOS.RESTAURANDO);
    try {
      if (inFlight) await inFlight; // a change already sent lands before the restore, not after
      const args = carpeta ? { name, carpeta } : { name };
      // The records as they are now stay restorable: no copy, no restore.
      if (!(await backupBefore('restaurar'))) throw new Error('sin copia previa');
      // Only an older version's whole JSON may hold a plain PIN; a restore point holds the
      // digest alone, and only the host reads it.
      const pin = digestOf && esCopiaEntera(name) ? pinOfBackup(await call('backup_read', args)) : null;
      const digest = pin === null ? null : await digestOf(pin);
      if (typeof digest === 'string') args.pin = digest;
      await call('store_restore', args);
    } catch {
      // Back to where it was: records that could not be read stay unwritten.
      cambiarEstado(antes);
      flush();
      return false;
    }
    pending.clear();
    unsaved.clear();
    reload();
    return true;
  }

  // ---- start ----

  function takeLoad(answer) {
    memory.clear();
    stored.clear();
    for (const [key, value] of Object.entries(answer.v ?? {})) {
      // A value that could never be written back (a crafted file nested too deep) is damaged:
      // it reads as its default, and the next write replaces it whole.
      if (demasiadoHondo(value)) {
        memory.set(key, { ok: false });
        continue;
      }
      memory.set(key, { ok: true, value });
      stored.set(key, Array.isArray(value) ? value : { value });
    }
    // Texts that are not JSON values as stored (the PIN digest, or a damaged value) are kept
    // as texts; their next write is sent whole.
    for (const [key, text] of Object.entries(answer.t ?? {})) {
      if (typeof text !== 'string') continue;
      const parsed = parseOr(text, { ok: false });
      const ok = parsed.ok && !demasiadoHondo(parsed.value);
      memory.set(key, { ok, value: ok ? parsed.value : undefined, text });
    }
  }

  // The records come as one JSON text. Over the page's own scheme when it can (tens of
  // megabytes travel there far faster than a bridge reply), else through the bridge.
  // With `primero`, the host may answer only a first part ("parcial"); with `cortes`, the rest.
  async function loadText(separado, { primero: desdeMes, cortes: partes } = {}) {
    const claves = CLAVES_VENTANA.join(',');
    if (fetchText) {
      try {
        const extra = [
          desdeMes === undefined ? '' : `&primero=${desdeMes}`,
          partes === undefined ? '' : `&cortes=${encodeURIComponent(Object.entries(partes).map(([k, c]) => `${k}:${c}`).join(','))}`,
          separado ? '&separado=1' : '',
        ].join('');
        return await fetchText(`registros?desde=${desde}&claves=${encodeURIComponent(claves)}${extra}`);
      } catch {
        // The bridge below answers the same.
      }
    }
    const ventana = {
      desde,
      claves: [...CLAVES_VENTANA],
      ...(desdeMes === undefined ? {} : { primero: desdeMes }),
      ...(partes === undefined ? {} : { cortes: partes }),
    };
    return call('store_load', separado ? { separado: true, ventana } : { ventana });
  }

  async function fetchLoad(opciones) {
    const text = await loadText(false, opciones);
    try {
      return JSON.parse(text);
    } catch {
      // One damaged value must not cost the others: every value as its own text.
      return JSON.parse(await loadText(true, opciones));
    }
  }

  function oldEntries() {
    const entries = {};
    if (!oldStorage) return entries;
    try {
      for (let i = 0; i < oldStorage.length; i++) {
        const key = oldStorage.key(i);
        if (typeof key === 'string' && key.startsWith(ZUMI_PREFIX)) entries[key] = oldStorage.getItem(key);
      }
    } catch {
      // What could be read moves; the rest stays in the old storage for the next start.
    }
    return entries;
  }

  function forgetOld(keys) {
    for (const key of keys) {
      try {
        oldStorage.removeItem(key);
      } catch {
        // Left behind: removed at a later start, once the move is known to be done.
      }
    }
  }

  // The cuts of a first part, as the host gave them; only the long lists' count.
  function takeCortes(answer) {
    cortes.clear();
    if (answer.parcial !== true || !answer.cortes || typeof answer.cortes !== 'object') return;
    for (const [key, corte] of Object.entries(answer.cortes)) if (windowed(key) && esCorte(corte)) cortes.set(key, corte);
  }

  /** Loads every value from the host; moves the web view's old records into it first, once. */
  async function load() {
    const t = now();
    desde = inicioVentana(t);
    primero = inicioMes(t);
    try {
      let answer = await fetchLoad({ primero });
      // The host has no records it can use (a damaged file it could not replace): nothing is
      // moved in or written, and the owner is told the host's reason.
      if (textoDe(answer, 'fallo')) {
        notice = textoDe(answer, 'fallo');
        cambiarEstado(ESTADOS.SOLO_LECTURA);
        return false;
      }
      // The host says it once: a second load (after the move below) no longer carries it.
      notice = textoDe(answer, 'aviso');
      const old = oldEntries();
      // The first start of this version finds no records file and takes the newest backup; the
      // old storage then moves in over it, so a message about a lost file would be untrue.
      if (!answer.migrado && Object.keys(old).length) notice = null;
      if (!answer.migrado) {
        await call('store_import', { entries: old });
        answer = await fetchLoad();
      }
      // Only once the move is committed does the old copy go; a crash before runs it again.
      forgetOld(Object.keys(old));
      takeLoad(answer);
      takeCortes(answer);
      cambiarEstado(cortes.size ? ESTADOS.PARTE : ESTADOS.COMPLETO);
      return true;
    } catch {
      // Writing now would replace the owner's records with defaults: stay read-only.
      notice = ALERT_LOAD_FAILED;
      cambiarEstado(ESTADOS.SOLO_LECTURA);
      return false;
    }
  }

  // The rest of every cut list, { key: [elements] }, read as one text (key by key when one
  // of them is damaged). Throws when it cannot be read.
  async function fetchRest() {
    const answer = await fetchLoad({ cortes: Object.fromEntries(cortes) });
    if (answer?.resto !== true) return { answer };
    const listas = {};
    for (const key of cortes.keys()) {
      let lista = answer.v?.[key];
      if (lista === undefined && typeof answer.t?.[key] === 'string') lista = JSON.parse(answer.t[key]);
      if (!Array.isArray(lista)) throw new Error(`sin el resto de ${key}`);
      listas[key] = lista;
    }
    return { answer, listas };
  }

  // The rest joins each first part, as it is held now: the window in its stored order.
  function unirResto(listas) {
    for (const [key, resto] of Object.entries(listas)) {
      if (!cortes.has(key)) continue;
      const entry = memory.get(key);
      // A value that could never be written back (a crafted file nested too deep) is damaged.
      if (demasiadoHondo(resto)) {
        memory.set(key, { ok: false });
        stored.delete(key);
        continue;
      }
      const parte = entry?.ok && Array.isArray(entry.value) ? entry.value : [];
      memory.set(key, { ok: true, value: [...parte, ...resto] });
      const base = stored.get(key);
      if (Array.isArray(base)) stored.set(key, [...base, ...resto]);
      // A change not yet sent carries the part it was made to: the rest joins it too.
      const waiting = pending.get(key);
      if (waiting && Array.isArray(waiting.value) && !waiting.whole) waiting.value = memory.get(key).value;
    }
  }

  async function completarUnaVez() {
    let leido;
    try {
      leido = await fetchRest();
    } catch {
      // What the first part showed stays on screen, and nothing more is written: writing now
      // could never join the rest.
      notice = ALERT_LOAD_FAILED;
      cambiarEstado(ESTADOS.SOLO_LECTURA);
      return estado;
    }
    const { answer, listas } = leido;
    // The file failed its whole check after the first part was read, and no other could take
    // its place: nothing of it stays on screen, and the owner is told why.
    if (textoDe(answer, 'fallo')) {
      const claves = [...memory.keys()];
      takeLoad({});
      pending.clear();
      unsaved.clear();
      notice = textoDe(answer, 'fallo');
      cambiarEstado(ESTADOS.SOLO_LECTURA, claves);
      return estado;
    }
    if (!listas) {
      // The whole records in place of the rest: the file the first part came from was replaced,
      // and whatever was typed from it was refused.
      const claves = new Set(memory.keys());
      takeLoad(answer);
      for (const key of memory.keys()) claves.add(key);
      pending.clear();
      unsaved.clear();
      cortes.clear();
      const aviso = textoDe(answer, 'aviso');
      notice = escritoEnParte ? `${aviso ?? ''}${aviso ? '\n\n' : ''}${NO_GUARDADO_EN_PARTE}` : aviso ?? notice;
      cambiarEstado(ESTADOS.COMPLETO, [...claves]);
      return answer.reemplazado === true ? 'reemplazado' : estado;
    }
    // Joined only once no change of a first part is on its way: its answer would leave a part
    // as what the database holds.
    while (inFlight) await inFlight;
    unirResto(listas);
    const unidas = [...cortes.keys()];
    cortes.clear();
    notice = textoDe(answer, 'aviso') ?? notice;
    cambiarEstado(ESTADOS.COMPLETO, unidas);
    // A change from the first part that failed for want of room: told now, with its backup.
    if (fallosEnParte) raiseStorageFull();
    flush();
    return estado;
  }

  /**
   * After a first part: brings the rest of the records and joins it, once (later calls share the
   * first). Resolves the state reached: 'completo', 'soloLectura', or 'reemplazado' when the
   * records came whole in its place (the file was replaced: the page should be drawn anew).
   */
  function completar() {
    if (estado !== ESTADOS.PARTE && !completando) return Promise.resolve(estado);
    completando ??= completarUnaVez();
    return completando;
  }

  /** What the owner must be told once the shell shows, if anything. */
  const takeNotice = () => {
    const text = notice;
    notice = null;
    return text;
  };

  // ---- page events ----

  function onVisibilityChange() {
    if (win?.document?.visibilityState === 'hidden') scheduleBackup();
  }

  function onUnload() {
    const t = now();
    if (t - lastUnloadBackup < UNLOAD_DEDUPE_MS) return;
    lastUnloadBackup = t;
    flush();
    makeBackup(true);
  }

  function listen() {
    if (!win) return () => {};
    const pairs = [
      ['visibilitychange', onVisibilityChange],
      ['pagehide', onUnload],
      ['beforeunload', onUnload],
    ];
    const targetOf = (type) => (type === 'visibilitychange' && win.document ? win.document : win);
    for (const [type, fn] of pairs) targetOf(type).addEventListener(type, fn);
    return () => {
      for (const [type, fn] of pairs) targetOf(type).removeEventListener(type, fn);
    };
  }

  return {
    hasBridge: true,
    store: { get, set, del, setWhole, delWhole, range, subscribe: oyentes.subscribe },
    readRaw,
    writeRaw,
    snapshotData,
    backupStamp: () => stampOf(new Date(now())),
    doBackup,
    backupBefore,
    scheduleBackup,
    backupList,
    restoreBackup,
    listen,
    load,
    completar,
    estado: () => estado,
    onEstado: oyentes.onEstado,
    // While the rest has not joined (still coming, or it could not be read) the page holds every
    // element of the long lists from this month on; then from the window's start.
    desdeEnMemoria: () => (cortes.size ? primero : desde),
    takeNotice,
    whenSaved,
    exportar,
  };
}
