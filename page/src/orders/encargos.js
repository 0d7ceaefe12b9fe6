// Rules of the custom orders: reading stored orders leniently, what is paid and what is due,
// the order of the cards, the sale each deposit writes, and the list changes (updaters over
// the latest value of a list) that record a deposit, move an order on or remove it.
import { redondear2, usd } from '../kit/format.js';
import { esRegistro, lista, nroDe, numero, texto } from '../readers/leer.js';
import { marcarNumero, SERIE_ABONO } from '../readers/numeros.js';
import { quitarDe } from '../catalogue/leer.js';
import { tieneReceta } from '../catalogue/costos.js';

export const PENDIENTE = 'pendiente';
export const PREPARANDO = 'preparando';
export const ENTREGADO = 'entregado';
export const CANCELADO = 'cancelado';

/** The orders of a stored value; anything that is not a list counts as none. */
export const leerEncargos = (v) => (Array.isArray(v) ? v.filter(esRegistro) : []);

/** The state of an order; an unknown one counts as "pendiente", the state of a new order. */
export function estadoDe(e) {
  const s = e?.estado;
  return s === PREPARANDO || s === ENTREGADO || s === CANCELADO ? s : PENDIENTE;
}

/** Payment entries of an order, in the order made (records only). */
export const pagosDe = (e) => lista(e?.pagos);

export const precioDe = (e) => numero(e?.precio);
export const costoEstDe = (e) => Math.max(0, numero(e?.costoEst));

/** Whether a deposit's sale was returned in Balance: its money went back and it no longer counts. */
export const pagoDevuelto = (p) => p?.devuelto === true;

/** Dollars paid: the sum of the deposits still held (returned ones left out). */
export function pagadoDe(e) {
  return pagosDe(e).reduce((s, p) => (pagoDevuelto(p) ? s : s + numero(p.monto)), 0);
}

// Sums of cent amounts in doubles leave residues such as 4e-15; a balance smaller than half
// a cent is no balance, or a settled order would keep showing "Resta $0,00" and "Abonar".
const MEDIO_CENTAVO = 0.005;

/** Balance due: price less what was paid, at least 0 (below half a cent counts as 0). */
export function restaDe(e) {
  // A cancelled order has nothing left to collect.
  if (estadoDe(e) === CANCELADO) return 0;
  const r = precioDe(e) - pagadoDe(e);
  return r < MEDIO_CENTAVO ? 0 : r;
}

const mismo = (a, b) => a === b || (a?.id !== undefined && a?.id !== null && a.id === b?.id);

/** Active orders (not delivered) by delivery date; orders of one date keep the list order, newest first. */
export function ordenActivos(encargos) {
  return leerEncargos(encargos)
    .filter((e) => estadoDe(e) !== ENTREGADO && estadoDe(e) !== CANCELADO)
    .sort((a, b) => {
      const fa = texto(a.fechaEntrega);
      const fb = texto(b.fechaEntrega);
      return fa < fb ? -1 : fa > fb ? 1 : 0;
    });
}

/** Delivered orders, last delivered first; a missing delivery time counts as 0. */
export function ordenEntregados(encargos) {
  return leerEncargos(encargos)
    .filter((e) => estadoDe(e) === ENTREGADO)
    .sort((a, b) => numero(b.entregadoTs) - numero(a.entregadoTs));
}

/** Cancelled orders, last cancelled first. */
export function ordenCancelados(encargos) {
  return leerEncargos(encargos)
    .filter((e) => estadoDe(e) === CANCELADO)
    .sort((a, b) => numero(b.canceladoTs) - numero(a.canceladoTs));
}

/**
 * Updater: the order edited from the dialog's figures (`cambios`: cliente, tel, desc,
 * fechaEntrega, horaEntrega, porciones, precio, costoEst); its payments, state and marks stay.
 */
export const editarEncargo = (e, cambios) => cambiarEncargo(e, (x) => ({ ...x, ...cambios }));

/** Why an edit cannot be saved: a price below what was already paid. Null when it can. */
export function errorEdicion(e, precio) {
  const pagado = pagadoDe(e);
  return numero(precio) + MEDIO_CENTAVO < pagado
    ? `El precio no puede quedar por debajo de lo ya abonado (${usd(pagado)}).`
    : null;
}

export const preguntaCancelar = (e) =>
  `¿Cancelar el encargo de ${texto(e?.cliente)}? Ya no se podrá preparar ni entregar.`;
export const preguntaDevolverAbonos = (n, monto) =>
  `¿Devolver también ${n === 1 ? 'su abono' : `sus ${n} abonos`} (${usd(monto)})? Cada abono se devuelve como una venta en Balance y sale de las cifras.`;

/** The deposits of an order still held (not returned), with their place in the order's payments. */
export const abonosVigentes = (e) =>
  pagosDe(e).map((p, k) => ({ p, k })).filter(({ p }) => !pagoDevuelto(p) && numero(p.monto) > 0);

/** Updater: the order cancelled at `ahora`. */
export const cancelarEncargo = (e, ahora) => cambiarEncargo(e, (x) => ({ ...x, estado: CANCELADO, canceladoTs: ahora }));

/**
 * Updater: the deposit whose sale `v` was returned at `ahora` marked returned on its order,
 * so the order's paid total leaves it out and its balance due reopens. The deposit is the
 * first one not yet returned with the sale's time and amount; other sales change nothing.
 */
export const marcarAbonoDevuelto = (v, ahora) => (prev) => {
  if (v?.origen !== 'Encargo' || v.encargoId === undefined || v.encargoId === null) return prev;
  const encargos = leerEncargos(prev);
  const i = encargos.findIndex((x) => x.id === v.encargoId);
  if (i < 0) return prev;
  const pagos = pagosDe(encargos[i]);
  const k = pagos.findIndex((p) => !pagoDevuelto(p) && p.ts === v.ts && Math.abs(numero(p.monto) - numero(v.total)) < MEDIO_CENTAVO);
  if (k < 0) return prev;
  const nueva = encargos.slice();
  const nuevosPagos = pagos.slice();
  nuevosPagos[k] = { ...pagos[k], devuelto: true, devueltoTs: ahora };
  nueva[i] = { ...encargos[i], pagos: nuevosPagos };
  return nueva;
};

/** Half of an amount rounded to two decimals ("Mitad", "50%"): 25 → 12.5, 0.25 → 0.13. */
export function mitad(n) {
  return redondear2(numero(n) / 2);
}

/**
 * An amount as the text of a money field: 25 → "25", 12.5 → "12.5"; the residue of sums of
 * doubles is left out (20.000000000000004 → "20").
 */
export function montoTxt(n) {
  const x = numero(n);
  return String(Number(x.toFixed(9)));
}

/**
 * The sale one deposit writes: one item, the amount as total and subtotal, and the share of
 * the estimated cost that the amount pays (a deposit of the whole price carries it all).
 * `azar` is a number in [0, 1) that spreads the ids of deposits made in one millisecond;
 * `firma` who took it and in which shift. It is marked for the next number of the deposits.
 */
export function ventaDeAbono(e, monto, method, bcv, ahora, azar, firma = {}) {
  const precio = precioDe(e);
  const costoEst = costoEstDe(e);
  let cost = 0;
  if (precio > 0) cost = monto === precio ? costoEst : (costoEst * monto) / precio;
  return marcarNumero({
    id: ahora + Math.floor(Math.min(Math.max(numero(azar), 0), 0.999) * 999),
    ts: ahora,
    items: [{ name: `Encargo: ${texto(e?.desc)} (${texto(e?.cliente)})`, qty: 1, price: monto }],
    total: monto,
    subtotal: monto,
    cost,
    method,
    origen: 'Encargo',
    descuento: 0,
    iva: 0,
    empaque: 0,
    encargoId: e?.id,
    bcv: numero(bcv),
    ...firma,
  }, SERIE_ABONO);
}

export const avisoExcede = (restante) =>
  `El abono supera el saldo del encargo (${usd(restante)}). Se registrará solo el saldo restante.`;

/**
 * A deposit of `monto` on order `e`: the amount actually taken (cut to the balance due), the
 * message to show when it was cut, and the sale and payment entry to record. `venta` and
 * `pago` are null when nothing is to be recorded.
 */
export function abono(e, monto, method, bcv, ahora, azar, firma = {}) {
  const resta = restaDe(e);
  let m = numero(monto);
  let aviso = null;
  if (m > resta) {
    // An excess within half a cent is the same balance written differently: no message.
    if (m - resta >= MEDIO_CENTAVO) aviso = avisoExcede(resta);
    m = resta;
  }
  if (!(m > 0)) return { monto: 0, aviso, venta: null, pago: null };
  return {
    monto: m,
    aviso,
    venta: ventaDeAbono(e, m, method, bcv, ahora, azar, firma),
    pago: { ts: ahora, monto: m, method, bcv: numero(bcv) },
  };
}

/** Updater: the new order at the front of the orders list. */
export const anteponerEncargo = (e) => (prev) => [e, ...leerEncargos(prev)];

/**
 * Updater: the order `e` as it stands in the latest list, changed by `cambio` into a new
 * record; the other orders stay the same records. No change when the order is gone.
 */
export const cambiarEncargo = (e, cambio) => (prev) => {
  const encargos = leerEncargos(prev);
  const i = encargos.findIndex((x) => mismo(x, e));
  if (i < 0) return prev;
  const nueva = encargos.slice();
  nueva[i] = cambio(encargos[i]);
  return nueva;
};

/** Updater: the payment entry appended to the order's payments. */
export const agregarPago = (e, pago) => cambiarEncargo(e, (x) => ({ ...x, pagos: [...pagosDe(x), pago] }));

/** Updater: the order in preparation, marked when one batch of its recipe was taken. */
export const pasarAPreparando = (e, descontado) =>
  cambiarEncargo(e, (x) => ({ ...x, estado: PREPARANDO, ...(descontado ? { descontado: true } : {}) }));

/** Updater: the order delivered at `ahora`. */
export const pasarAEntregado = (e, ahora) => cambiarEncargo(e, (x) => ({ ...x, estado: ENTREGADO, entregadoTs: ahora }));

/** Updater: the order removed; its deposit sales are another list and stay. */
export const quitarEncargo = (e) => (prev) => quitarDe(leerEncargos(prev), e);

/** The product whose recipe an order is based on, when it still exists. */
export function productoDe(e, productos) {
  const id = e?.productoId;
  if (id === undefined || id === null || id === '') return null;
  return lista(productos).find((p) => p.id === id || String(p.id) === String(id)) ?? null;
}

/**
 * The product whose recipe preparation may take one batch of: the linked product while it
 * exists with a recipe, for an order whose ingredients were not taken yet; else null.
 */
export function recetaPorDescontar(e, productos) {
  if (e?.descontado) return null;
  const p = productoDe(e, productos);
  return p && tieneReceta(p) ? p : null;
}

export const preguntaIngredientes = (nombre) =>
  `¿Descontar los ingredientes de la receta “${nombre}” (una preparación) del inventario?`;
export const preguntaEntregar = (resta) =>
  `Este encargo tiene un saldo pendiente de ${usd(resta)}. ¿Entregar de todas formas? (El saldo quedará registrado; puedes cobrarlo luego con “Abonar”.)`;
export const preguntaEliminar = (e) =>
  `¿Eliminar el encargo de ${texto(e?.cliente)}? Los abonos ya cobrados quedan en el balance.`;

/** What the order note prints of an order. */
export function datosNota(e) {
  return {
    cliente: texto(e?.cliente),
    tel: texto(e?.tel),
    desc: texto(e?.desc),
    fechaEntrega: texto(e?.fechaEntrega),
    horaEntrega: texto(e?.horaEntrega),
    porciones: e?.porciones ?? null,
    precio: precioDe(e),
    // A deposit returned in Balance was given back: the note lists what is still paid.
    pagos: pagosDe(e).filter((p) => !pagoDevuelto(p)),
    resta: restaDe(e),
    nro: nroDe(e?.id),
  };
}
