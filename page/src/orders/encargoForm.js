// The new-order dialog as data: its fields as typed, the delivery date it proposes, what
// linking a recipe fills in, the amounts read from the fields, validity, and the order built.
import { medianocheLocal } from '../kit/dates.js';
import { fmt, numero, redondear2, usd } from '../kit/format.js';
import { costoUnit, tieneReceta } from '../catalogue/costos.js';
import { lista } from '../readers/leer.js';
import { emojiProducto, nombreDe } from '../catalogue/leer.js';
import { METODO_2 } from '../pay/pay.js';
import { PENDIENTE, mitad } from './encargos.js';
import { enteroCampo, numCampo, textoCampo } from '../kit/campos.js';

const DIAS_PROPUESTOS = 3;
const dos = (n) => String(n).padStart(2, '0');

/** "YYYY-MM-DD" of the local calendar date of `d`. */
export function fechaLocal(d) {
  return `${String(d.getFullYear()).padStart(4, '0')}-${dos(d.getMonth() + 1)}-${dos(d.getDate())}`;
}

/** The delivery date a new order proposes: three local calendar days after today. */
export function fechaPropuesta(ahora = new Date()) {
  const hoy = ahora instanceof Date ? ahora : new Date(ahora);
  return fechaLocal(new Date(hoy.getFullYear(), hoy.getMonth(), hoy.getDate() + DIAS_PROPUESTOS));
}

/** The dialog's fields as typed (texts), as they start. */
export function formInicial(ahora = new Date()) {
  return {
    cliente: '',
    tel: '',
    productoId: '', // the chosen entry: '' for no recipe, else the product's id as text
    desc: '',
    fecha: fechaPropuesta(ahora),
    hora: '',
    porciones: '',
    precio: '',
    costo: '',
    abono: '',
    metodo: METODO_2,
  };
}

/** Products that can be linked: those with a recipe, in the order of the list. */
export const productosConReceta = (productos) => lista(productos).filter(tieneReceta);

/** The text of a recipe entry: emoji, name and price. */
export const opcionReceta = (p) => `${emojiProducto(p)} ${nombreDe(p)} · ${usd(numero(p.price))}`;

const vacio = (t) => String(t ?? '').trim() === '';

/**
 * Choosing an entry of the recipe choice: `p` the chosen product, or null for "no recipe".
 * A product fills the empty description, price and portions, and always replaces the cost
 * with its unit cost rounded to two decimals; "no recipe" only removes the link.
 */
export function vincularReceta(f, p, ings) {
  if (!p) return { ...f, productoId: '' };
  const porciones = Math.trunc(numero(p.porciones));
  return {
    ...f,
    productoId: String(p.id),
    desc: vacio(f.desc) ? nombreDe(p) : f.desc,
    precio: vacio(f.precio) ? textoCampo(numero(p.price)) : f.precio,
    porciones: vacio(f.porciones) && porciones > 0 ? String(porciones) : f.porciones,
    costo: String(redondear2(costoUnit(p, lista(ings)))),
  };
}

/** A whole number of a field: "20" → 20, "2.7" → 2; unreadable or negative is 0. */
const entero = (t) => Math.max(0, enteroCampo(t));

/** The figures of the dialog, read from its fields. */
export function leerForm(f) {
  const precio = numCampo(f.precio);
  const costo = Math.max(0, numCampo(f.costo));
  const porciones = entero(f.porciones);
  const abono = Math.min(Math.max(0, numCampo(f.abono)), Math.max(0, precio));
  const valido = !vacio(f.cliente) && !vacio(f.desc) && medianocheLocal(f.fecha) !== null && precio > 0;
  return {
    precio,
    costo,
    porciones,
    abono,
    valido,
    porPorcion: precio > 0 && porciones > 0 ? precio / porciones : null,
    ganancia: precio > 0 && costo > 0 ? precio - costo : null,
    mitadPrecio: precio > 0 ? mitad(precio) : null,
  };
}

/** The product id the order keeps: a number, or null without a link. */
function idProducto(elegido, productos) {
  if (elegido === '' || elegido === undefined || elegido === null) return null;
  const p = lista(productos).find((x) => String(x.id) === elegido);
  if (!p) return null;
  const n = Number(p.id);
  return Number.isFinite(n) ? n : null;
}

/** The order registered from the dialog at `ahora` (ms), without payments yet. */
export function crearEncargo(f, productos, ahora) {
  const v = leerForm(f);
  return {
    id: ahora,
    ts: ahora,
    cliente: String(f.cliente).trim(),
    tel: String(f.tel ?? '').trim(),
    desc: String(f.desc).trim(),
    productoId: idProducto(f.productoId, productos),
    fechaEntrega: f.fecha,
    horaEntrega: /^\d{2}:\d{2}$/.test(f.hora ?? '') ? f.hora : '',
    porciones: v.porciones > 0 ? v.porciones : null,
    precio: v.precio,
    costoEst: v.costo,
    pagos: [],
    estado: PENDIENTE,
  };
}

/** The dialog's fields filled from a stored order, for editing it. */
export function formDeEncargo(e) {
  const num = (n) => (typeof n === 'number' && Number.isFinite(n) && n > 0 ? String(n) : '');
  return {
    ...formInicial(new Date()),
    cliente: typeof e?.cliente === 'string' ? e.cliente : '',
    tel: typeof e?.tel === 'string' ? e.tel : '',
    desc: typeof e?.desc === 'string' ? e.desc : '',
    fecha: typeof e?.fechaEntrega === 'string' ? e.fechaEntrega : '',
    hora: typeof e?.horaEntrega === 'string' ? e.horaEntrega : '',
    porciones: num(e?.porciones),
    precio: num(e?.precio),
    costo: num(e?.costoEst),
  };
}

/** What an edit changes on an order: the fields the dialog shows, read as a new order reads them. */
export function cambiosDeForm(f) {
  const { cliente, tel, desc, fechaEntrega, horaEntrega, porciones, precio, costoEst } = crearEncargo(f, [], 0);
  return { cliente, tel, desc, fechaEntrega, horaEntrega, porciones, precio, costoEst };
}
