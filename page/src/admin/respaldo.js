// The export file of the business data: what it carries, how it is written and named, how a
// chosen file is checked, and the writes an import makes. Reading and writing the store are
// handed in, so these rules run under tests.
import { ZUMI_PREFIX } from '../store/constants.js';
import { esDigesto } from '../pin/pinDigest.js';
import { esPinPlano } from '../pin/pinRules.js';
import { demasiadoHondo } from '../store/hondura.js';
import { esRegistro } from '../readers/leer.js';
import { CAJA_CFG_DEFAULT } from '../caja/turnos.js';

/** The stored keys the export carries, in the order of the file. */
export const RESPALDO_KEYS = Object.freeze([
  'dulce_perfil',
  'dulce_productos',
  'dulce_ings',
  'dulce_encargos',
  'dulce_ventas',
  'dulce_gastos',
  'dulce_gastosfijos',
  'dulce_finanzas',
  'dulce_devoluciones',
  'dulce_cierres',
  'dulce_taxcfg',
  'dulce_empaque',
  'dulce_bcv',
  'dulce_theme',
  'dulce_pin',
  // The cash drawer: its switch, the cashiers, the shifts and the cash movements.
  'dulce_cajacfg',
  'dulce_cajeros',
  'dulce_turnos',
  'dulce_movcaja',
]);

/** The cash drawer's keys. A file that lacks one comes from a shop without it. */
export const CLAVES_CAJA = Object.freeze(['dulce_cajacfg', 'dulce_cajeros', 'dulce_turnos', 'dulce_movcaja']);

/**
 * What a shop without the cash drawer holds under its keys: shifts off, no cashiers, no shifts,
 * no cash movements. An older file imports as such a shop (the values the shell would write).
 */
const CAJA_VACIA = Object.freeze({ dulce_cajacfg: CAJA_CFG_DEFAULT, dulce_cajeros: [], dulce_turnos: [], dulce_movcaja: [] });

/**
 * What the reset erases: the business's records, the drawer's shifts and cash movements with
 * them; settings, profile, PIN and cashiers stay.
 */
export const BORRAR_KEYS = Object.freeze([
  'dulce_productos',
  'dulce_ings',
  'dulce_encargos',
  'dulce_ventas',
  'dulce_gastos',
  'dulce_devoluciones',
  'dulce_cierres',
  'dulce_turnos',
  'dulce_movcaja',
]);

export const RESPALDO_APP = 'zumi-reposteria';
export const RESPALDO_V = 1;
export const CLAVE_PIN = 'dulce_pin';

// The host could not write the export file (a full disk, a folder that refuses it).
export const ALERTA_NO_GUARDADO = '⚠️ No se pudo guardar el archivo del respaldo. Prueba otra vez o elige otra carpeta.';
export const ALERTA_INVALIDO = 'Ese archivo no es un respaldo válido de ZUMI Vozivorero.';
// Shown once the export is handed to the download: the file holds every record and the PIN's
// digest, from which a 4- to 6-digit PIN can be found by trying them all.
export const AVISO_DESCARGADO =
  '✓ Respaldo guardado. Guárdalo donde solo tú puedas abrirlo: trae todos los datos de la tienda y la huella de tu clave de dueño, con la que se podría adivinar la clave.';
export const ALERTA_RESTAURADO = '✓ Respaldo restaurado. La app se recargará.';
// Said instead when the store refused part of the file: each value is whole or not there.
export const ALERTA_RESTAURADO_EN_PARTE =
  '⚠️ El respaldo no cupo entero en el almacenamiento de la app: se guardó lo que cupo. Libera espacio (borra datos viejos) y vuelve a importarlo. La app se recargará.';
// Said after either when the file's PIN was not taken.
export const AVISO_PIN_OMITIDO = '⚠️ El PIN que trae el respaldo no es válido y no se importó: sigue el PIN actual.';

// Never a stored value: tells "absent" from any value store.get can answer.
const AUSENTE = Symbol('ausente');

/**
 * The `data` member: every key with a stored value, in RESPALDO_KEYS order. `leer(key, fallback)`
 * answers the decoded value; `leerTexto(key)` the PIN's stored text, or null.
 */
export function datosRespaldo(leer, leerTexto) {
  const data = {};
  for (const key of RESPALDO_KEYS) {
    if (key === CLAVE_PIN) {
      const pin = leerTexto(key);
      if (typeof pin === 'string') data[key] = pin;
      continue;
    }
    const valor = leer(key, AUSENTE);
    if (valor !== AUSENTE && valor !== null && valor !== undefined) data[key] = valor;
  }
  return data;
}

/** The export file's name for its `fecha`: by the UTC date. */
export const nombreRespaldo = (fecha) => `ZUMI-reposteria-respaldo-${fecha.slice(0, 10)}.json`;

/** The export file made at `now`: its name and its text (pretty JSON, one space per level). */
export function crearRespaldo(now, leer, leerTexto) {
  const fecha = new Date(now).toISOString();
  const texto = JSON.stringify({ app: RESPALDO_APP, v: RESPALDO_V, fecha, data: datosRespaldo(leer, leerTexto) }, null, 1);
  return { nombre: nombreRespaldo(fecha), texto };
}

/**
 * What the host needs to write the same file from its records (every record, the archived
 * ones too): the members, the order of `data`, the key carried as its stored text, the name.
 */
export function pedidoRespaldo(now) {
  const fecha = new Date(now).toISOString();
  return { app: RESPALDO_APP, v: RESPALDO_V, fecha, claves: [...RESPALDO_KEYS], pin: CLAVE_PIN, nombre: nombreRespaldo(fecha) };
}

/** A file's PIN as a stored text: a valid digest, or a plain PIN of 4 to 6 digits (also written as a number); else null. */
function pinDelArchivo(valor) {
  const texto = typeof valor === 'number' && Number.isInteger(valor) && valor >= 0 ? String(valor) : valor;
  return esDigesto(texto) || esPinPlano(texto) ? texto : null;
}

/**
 * The writes of an import, in the file's order: the PIN as its stored text, every other
 * "dulce_" member as a value; null members and foreign names are skipped. A PIN that is
 * neither a valid digest nor a plain PIN would lock or open nothing: it is left out, and
 * `pinOmitido` says so.
 */
export function planImportacion(data) {
  const pasos = [];
  let pinOmitido = false;
  for (const [key, valor] of Object.entries(data)) {
    if (valor === null || !key.startsWith(ZUMI_PREFIX)) continue;
    if (key === CLAVE_PIN) {
      const texto = pinDelArchivo(valor);
      if (texto === null) pinOmitido = true;
      else pasos.push({ key, texto });
      continue;
    }
    pasos.push({ key, valor });
  }
  return { pasos, pinOmitido };
}

/**
 * The writes with a plain PIN replaced by its digest, `digerir(pin)` (null when it cannot be
 * made), so the PIN never reaches the records, or the backup made at the reload, in clear.
 * A PIN that cannot be digested is left out, and `pinOmitido` says so.
 */
export async function conPinDigerido(pasos, digerir) {
  const salida = [];
  let pinOmitido = false;
  for (const p of pasos) {
    if (p.key !== CLAVE_PIN || !esPinPlano(p.texto)) {
      salida.push(p);
      continue;
    }
    const texto = await digerir(p.texto);
    if (typeof texto === 'string' && esDigesto(texto)) salida.push({ key: p.key, texto });
    else pinOmitido = true;
  }
  return { pasos: salida, pinOmitido };
}

/**
 * Checks a chosen file's text. An export file gives its `fecha`, the writes to make and
 * whether its PIN was left out (`pinOmitido`);
 * anything else (not JSON, not an object, another kind of file, no usable `data`) gives null.
 */
export function leerRespaldo(texto) {
  let obj;
  try {
    obj = JSON.parse(texto);
  } catch {
    return null;
  }
  if (!esRegistro(obj) || obj.app !== RESPALDO_APP || !esRegistro(obj.data)) return null;
  const { pasos, pinOmitido } = planImportacion(obj.data);
  // A value read here must be stored as JSON text again; one nested too deep for that (or
  // deeper than the host's records take) would fail in the store and be taken for a full
  // storage. Such a file is no export of ours.
  try {
    for (const p of pasos) {
      if (!('valor' in p)) continue;
      if (demasiadoHondo(p.valor)) return null;
      JSON.stringify(p.valor);
    }
  } catch {
    return null;
  }
  // An older file, from before the cash drawer, is a shop with no cashiers and no shifts.
  const sinCaja = CLAVES_CAJA.filter((key) => !Object.hasOwn(obj.data, key)).map((key) => ({ key, valor: CAJA_VACIA[key] }));
  return { fecha: obj.fecha, pasos, pinOmitido, sinCaja };
}

/** The file's date as the question shows it: "14/12/2026" in local time, or null when unreadable. */
export function fechaRespaldoTxt(fecha) {
  if (typeof fecha !== 'string' && !(typeof fecha === 'number' && Number.isFinite(fecha))) return null;
  const d = new Date(fecha);
  if (Number.isNaN(d.getTime())) return null;
  return `${d.getDate()}/${d.getMonth() + 1}/${d.getFullYear()}`;
}

/** Where the copy of the records taken before an import or a reset is kept. */
export const COPIA_PREVIA_IMPORTAR =
  'Antes se guarda una copia de los datos actuales, en Copias automáticas → «Antes de importar».';
export const COPIA_PREVIA_REINICIAR =
  'Antes se guarda una copia de los datos actuales, en Copias automáticas → «Antes de reiniciar».';
export const ALERTA_SIN_COPIA_PREVIA =
  'No se pudo guardar la copia de los datos actuales, así que no se cambió nada. Revisa el espacio en disco.';

/** The question asked before an import. */
export function preguntaRestaurar(fecha) {
  const dia = fechaRespaldoTxt(fecha);
  return dia
    ? `Esto reemplaza los datos actuales por los del respaldo del ${dia}. ${COPIA_PREVIA_IMPORTAR} ¿Continuar?`
    : `Esto reemplaza los datos actuales por los del respaldo (sin fecha). ${COPIA_PREVIA_IMPORTAR} ¿Continuar?`;
}

/**
 * Makes the writes of an import through `io` ({ set, writeRaw, whenSaved, doBackup }; `set`
 * replaces a long list whole, older elements included) and
 * resolves once they are stored or refused. All go in one turn, to be stored together; when
 * the store refuses them (full), each is tried again on its own, so those that fit are kept.
 * Resolves true when everything was stored.
 */
export async function escribirImportacion(pasos, io, sinCaja = []) {
  const escribir = (p) => ('texto' in p ? io.writeRaw(p.key, p.texto) : io.set(p.key, p.valor));
  for (const p of [...sinCaja, ...pasos]) escribir(p);
  if (await io.whenSaved()) return true;
  for (const p of pasos) {
    escribir(p);
    await io.whenSaved();
  }
  // Lets the storage-full alert, raised after its backup, come before the page reloads.
  await io.doBackup();
  return false;
}

/** The reset: its keys erased together (`io.del` erases a long list whole), resolved once the store has answered. */
export function borrarNegocio(io) {
  for (const key of BORRAR_KEYS) io.del(key);
  return io.whenSaved();
}
