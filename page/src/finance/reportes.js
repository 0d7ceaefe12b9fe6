// The reports over the last 6 or 12 calendar months: the monthly rows, the headline figures,
// this month's takings by method and top products, the orders still to collect and the
// last 14 days. Every figure comes from one pass over each list.
import { MESES3 } from './fechas.js';
import { metodoPAY } from '../pay/pay.js';
import { sumarPorMetodo } from './balance.js';
import { registros, lista, numero, texto, devuelta } from '../readers/leer.js';
import { alCentavo } from '../kit/format.js';

export const RANGOS = Object.freeze([6, 12]);
export const DIAS = 14;

/** The R months that end with the month of `now`, oldest first: start (included) and end (excluded). */
export function mesesDelRango(R, now) {
  const d = new Date(now);
  const meses = [];
  for (let k = R - 1; k >= 0; k--) {
    const inicio = new Date(d.getFullYear(), d.getMonth() - k, 1);
    const fin = new Date(inicio.getFullYear(), inicio.getMonth() + 1, 1);
    meses.push({ inicio: inicio.getTime(), fin: fin.getTime(), anio: inicio.getFullYear(), mes: inicio.getMonth() + 1,
      label: MESES3[inicio.getMonth()] });
  }
  return meses;
}

/** The last 14 days, the oldest first and today last, each from local midnight to the next. */
export function diasRecientes(now) {
  const d = new Date(now);
  const dias = [];
  for (let j = DIAS - 1; j >= 0; j--) {
    const inicio = new Date(d.getFullYear(), d.getMonth(), d.getDate() - j);
    const fin = new Date(d.getFullYear(), d.getMonth(), d.getDate() - j + 1);
    dias.push({ inicio: inicio.getTime(), fin: fin.getTime(), dia: inicio.getDate(), mes: inicio.getMonth() + 1 });
  }
  return dias;
}

/** Index of the window holding `ts` among consecutive windows, or −1 outside them all. */
function ventana(ventanas, ts) {
  let lo = 0;
  let hi = ventanas.length - 1;
  if (hi < 0 || !(ts >= ventanas[0].inicio) || !(ts < ventanas[hi].fin)) return -1;
  while (lo < hi) {
    const mid = (lo + hi + 1) >> 1;
    if (ventanas[mid].inicio <= ts) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

/** Change of amount `a` against its previous value `b` at the cent, in whole percent; null when `b` is $0.00. */
export function cambio(a, b) {
  const ahora = alCentavo(a);
  const antes = alCentavo(b);
  if (!antes) return null;
  // Multiplying first keeps halves such as 127.5 exact, so they round upward.
  const n = Math.round(((ahora - antes) * 100) / Math.abs(antes)) || 0;
  return { n, txt: n >= 0 ? `+${n}%` : `${n}%`, sube: ahora >= antes };
}

// Whole percent of amount `a` in amount `b`; 0 while `b` is not above $0.00.
const ratio = (a, b) => (alCentavo(b) > 0 ? Math.round((a * 100) / b) || 0 : 0);

/** Consecutive months in the positive (above $0.00) counting back from the last one. */
export function mesesPositivos(netas) {
  let n = 0;
  for (let i = netas.length - 1; i >= 0 && alCentavo(netas[i]) > 0; i--) n += 1;
  return n;
}

/** Orders: how many are active and how much is still to collect (delivered ones included). */
export function resumenEncargos(encargos) {
  let activos = 0;
  let pendiente = 0;
  for (const e of registros(encargos)) {
    // A cancelled order is neither active nor owed.
    if (e.estado === 'cancelado') continue;
    if (e.estado !== 'entregado') activos += 1;
    const pagado = lista(e.pagos).reduce((s, p) => (p.devuelto === true ? s : s + numero(p.monto)), 0);
    const resta = numero(e.precio) - pagado;
    if (alCentavo(resta) > 0) pendiente += resta;
  }
  return { activos, pendiente };
}

const TOP = 5;
const cantidad = (q) => (q === undefined || q === null ? 1 : numero(q));

/** The whole report for range R at `now`. */
export function informe({ ventas, gastos, encargos, productos }, R, now) {
  const meses = mesesDelRango(R, now).map((m) => ({
    ...m, ventas: 0, entro: 0, costo: 0, vitrina: 0, encargosV: 0, salio: 0, neta: 0, nV: 0,
  }));
  const dias = diasRecientes(now).map((d) => ({ ...d, valor: 0 }));
  const ultimo = R - 1;
  const nombres = new Map();
  for (const p of registros(productos)) {
    if (p.id !== undefined && p.id !== null && !nombres.has(p.id)) nombres.set(p.id, texto(p.name));
  }
  const porMetodo = new Map();
  const top = new Map();

  for (const v of registros(ventas)) {
    if (devuelta(v)) continue;
    const ts = numero(v.ts);
    const total = numero(v.total);
    const d = ventana(dias, ts);
    if (d >= 0) dias[d].valor += total;
    const i = ventana(meses, ts);
    if (i < 0) continue;
    const fila = meses[i];
    fila.ventas += total;
    fila.costo += numero(v.cost);
    if (v.origen === 'Encargo') fila.encargosV += total;
    else fila.vitrina += total;
    fila.nV += 1;
    if (i !== ultimo) continue;
    sumarPorMetodo(porMetodo, v);
    for (const it of lista(v.items)) {
      const delProducto = it.productId !== undefined && it.productId !== null && nombres.has(it.productId);
      // The product's name, else the name the sale's item carries, else "Producto".
      const nombre = (delProducto && nombres.get(it.productId)) || texto(it.name) || 'Producto';
      top.set(nombre, (top.get(nombre) ?? 0) + numero(it.price) * cantidad(it.qty));
    }
  }
  for (const g of registros(gastos)) {
    const i = ventana(meses, numero(g.ts));
    if (i >= 0) meses[i].salio += numero(g.monto);
  }
  for (const m of meses) {
    m.entro = m.ventas;
    m.neta = m.ventas - m.costo - m.salio;
  }

  const cur = meses[ultimo];
  const prev = meses[ultimo - 1] ?? null;
  const flujo = cur.entro - cur.salio;
  const metodos = [...porMetodo]
    .filter(([, monto]) => alCentavo(monto) > 0)
    .sort((a, b) => b[1] - a[1])
    .map(([m, monto]) => {
      const p = metodoPAY(m);
      return { m, name: p ? p.name : m || 'Otro', color: p ? p.color : 'var(--text3)', monto, share: ratio(monto, cur.ventas) };
    });
  const productosTop = [...top]
    .map(([name, revenue]) => ({ name, revenue }))
    .sort((a, b) => b.revenue - a.revenue)
    .slice(0, TOP);
  const sumar = (campo) => meses.reduce((s, m) => s + m[campo], 0);

  return {
    R,
    meses,
    cur,
    prev,
    flujo,
    cambioNeta: prev ? cambio(cur.neta, prev.neta) : null,
    cambioFlujo: prev ? cambio(flujo, prev.entro - prev.salio) : null,
    cambioVentas: prev ? cambio(cur.ventas, prev.ventas) : null,
    ticket: cur.nV > 0 ? cur.ventas / cur.nV : 0,
    margen: ratio(cur.neta, cur.ventas),
    gVsV: ratio(cur.salio, cur.ventas),
    mesesPos: mesesPositivos(meses.map((m) => m.neta)),
    reserva: Math.round((sumar('salio') / R) * 3),
    metodos,
    productosTop,
    encargos: resumenEncargos(encargos),
    dias,
    ventasPeriodo: sumar('ventas'),
    costoPeriodo: sumar('costo'),
    ventasMes: cur.ventas,
  };
}

/** Axis label, in the money's own marks: "$1,4k", "$2k", "$250", "-$300". */
export function _km(v) {
  const n = Math.round(numero(v));
  if (n >= 1000) return `$${n % 1000 === 0 ? n / 1000 : (n / 1000).toFixed(1).replace('.', ',')}k`;
  return n < 0 ? `-$${-n}` : `$${n}`;
}

export const CSV_TITULOS = ['Mes', 'Ventas USD', 'Vitrina USD', 'Encargos USD', 'Costo USD', 'Gastos USD', 'Ganancia neta USD'];

/** The monthly table as CSV text: unquoted fields, shortest numbers, no final line feed. */
export function csvTexto(meses) {
  const filas = meses.map((m) => [m.label, m.ventas, m.vitrina, m.encargosV, m.costo, m.salio, m.neta].map(String).join(','));
  return [CSV_TITULOS.join(','), ...filas].join('\n');
}

export const csvNombre = (R) => `ZUMI-reposteria-reportes-${R}meses.csv`;

/** Sales made before each sale named its cashier are grouped under this key. */
export const SIN_CAJERO = 'sin';

/**
 * "Ventas por cajero" over [desde, hasta): per cashier the counted sales (deposits included)
 * and their total, largest first. `nombre(id)` names a cashier; sales from before sales named
 * theirs go together as "Sin registrar".
 */
export function ventasPorCajero(ventas, desde, hasta, nombre) {
  const filas = new Map();
  for (const v of registros(ventas)) {
    const ts = numero(v.ts);
    if (devuelta(v) || !(ts >= desde && ts < hasta)) continue;
    const tiene = v.cajero !== undefined && v.cajero !== null;
    const clave = tiene ? `${typeof v.cajero}:${String(v.cajero)}` : SIN_CAJERO;
    const fila = filas.get(clave) ?? { clave, nombre: tiene ? nombre(v.cajero) : 'Sin registrar', n: 0, total: 0 };
    fila.n += 1;
    fila.total += numero(v.total);
    filas.set(clave, fila);
  }
  return [...filas.values()].sort((a, b) => b.total - a.total);
}
