// What each printed document says, line by line, from the figures its caller worked out.
// The receipts compute only their own small sums and conversions. Values of the wrong
// shape print as their default (0.00, empty text), never as "NaN" or "[object Object]".
// Made for a thermal roll (72 mm of an 80 mm roll, 48 mm of a 58 mm one): every amount stands
// in the right-hand column with its symbol, every date is written as everywhere else in the
// program ("15/12/2026 · 4:30 pm"), the figures under a total add up to it to the cent, and a
// text that may not fit one line is given as pieces that wrap only between them, never inside
// a date or an amount.
import { alCentavo, esCifra, rf as rfBase, bs, sumaAlCentavo, usd } from '../kit/format.js';
import { fechaHora, fechaNum, fechaTxt, horaTxt } from '../kit/dates.js';
import { esRegistro, lista, numero, texto } from '../readers/leer.js';
import { nombreMetodo } from '../pay/pay.js';
import { desgloseVenta } from './desglose.js';

/** An amount as receipt text, by the rule of fmt; missing or unreadable is 0.00. */
export const rf = (n) => rfBase(numero(n));

const conLetras = (v) => texto(v).trim();

/**
 * The header every document shares: logo, name ("ZUMI" when empty), RIF, address, contact,
 * and the time of printing (`ahora`) that goes under the title.
 */
export function cabecera(negocio, perfil, ahora = Date.now()) {
  const p = esRegistro(perfil) ? perfil : {};
  const logo = typeof p.logo === 'string' && p.logo.startsWith('data:image/') ? p.logo : '';
  const rif = conLetras(p.rif);
  const tel = conLetras(p.tel);
  const ig = conLetras(p.ig);
  return {
    logo,
    nombre: conLetras(negocio) || 'ZUMI',
    rif: rif ? `RIF: ${rif}` : '',
    dir: conLetras(p.dir),
    contacto: [tel, ig ? `IG: ${ig}` : ''].filter(Boolean).join(' · '),
    impreso: `Impreso: ${fechaHora(ahora)}`,
  };
}

export const PIE_COMUN = 'Hecho con ZUMI';

/**
 * The sizes of the roll's type, in CSS pixels: at 11 the monospace face fits 40 letters on the
 * 72 mm of an 80 mm roll (a line "Abono 31/12/2026 · Pago Móvil  -$250,00"), 27 on 58 mm.
 */
export const LETRA = Object.freeze({ cuerpo: 11, chica: 9.5, pie: 10, grande: 13, nombre: 15, resta: 14 });

/** The moment of a record's `ts`, or `ahora` when it has no readable one. */
function momento(ts, ahora) {
  const n = typeof ts === 'number' || (typeof ts === 'string' && ts.trim() !== '') ? Number(ts) : NaN;
  return Number.isFinite(n) && !Number.isNaN(new Date(n).getTime()) ? n : ahora;
}

const fila = (l, r, extra) => ({ l, r, ...extra });
const cantidadTxt = (q) => String(numero(q));

/** Per-method lines of the closing and the balance: name and amount. */
function porMetodo(v) {
  return lista(v).map((e) => fila(texto(e.name), usd(e.monto)));
}

/** The year at the end of a closing's day key ("Tue Dec 15 2026"); empty when it has none. */
function anioDe(dia) {
  const m = typeof dia === 'string' ? /(?:^|\s)(\d{4})\s*$/.exec(dia) : null;
  return m ? m[1] : '';
}

/** The closing's day as the screens name it, with its year when its text lacks one. */
function fechaConAnio(fecha, dia) {
  const f = texto(fecha).trim();
  const anio = anioDe(dia);
  if (!anio || f.includes(anio)) return f;
  return f ? `${f} de ${anio}` : anio;
}

/**
 * Sale receipt. Its heading says when the sale was made; the time of printing goes under the
 * title only on a reprint (printed in another minute), so a fresh receipt has one date.
 */
export function docVenta(d, ahora = Date.now()) {
  const nro = texto(d.nro);
  const descuento = numero(d.descuento);
  const iva = numero(d.iva);
  const empaque = numero(d.empaque);
  const total = numero(d.total);
  const tasa = numero(d.bcv) > 0 ? numero(d.bcv) : 1;
  const partes = lista(d.pagos);

  // What is shown adds up: the lines to the subtotal, the figures and the parts to the total.
  const m = desgloseVenta(d);
  const cifras = [fila('Subtotal', `${usd(m.subtotal)}`)];
  if (descuento > 0) cifras.push(fila('Descuento', `${usd(-m.descuento)}`));
  if (iva > 0) cifras.push(fila(`IVA (${rf(d.ivaPct)}%)`, `${usd(m.iva)}`));
  if (empaque > 0) cifras.push(fila('Caja/Empaque', `${usd(m.empaque)}`));

  const cuando = fechaHora(momento(d.ts, ahora));
  return {
    encabezado: [cuando],
    reimpresion: cuando !== fechaHora(ahora),
    origen: `${texto(d.origen)}${nro ? ` · Venta #${nro}` : ''}`,
    devuelta: d.devuelta === true,
    items: lista(d.items).map((it, k) => fila(`${cantidadTxt(it.qty)}x ${texto(it.name)}`, usd(m.lineas[k]))),
    cifras,
    total: fila('TOTAL', `${usd(m.total)}`),
    bolivares: fila('En bolívares', `${bs(m.total * tasa)}`),
    pago:
      partes.length > 0
        ? { dividido: true, partes: partes.map((p, k) => fila(`· ${nombreMetodo(p.m, '—')}:`, usd(m.partes[k]))) }
        : { dividido: false, metodo: nombreMetodo(d.method, '—') },
    efectivo: lineasEfectivo(d),
  };
}

/** "Recibido" and "Vuelto" of a sale that kept them; none for a sale without both. */
function lineasEfectivo(d) {
  const { recibido, vuelto } = d;
  if (!esCifra(recibido) || !(recibido > 0) || !esCifra(vuelto) || vuelto < 0) return [];
  return [fila('Recibido', `${usd(recibido)}`), fila('Vuelto', `${usd(vuelto)}`)];
}

/**
 * The lines that make a closing's "Total ventas": subtotal, discounts, IVA and packaging. A
 * closing stored before it kept discounts and packaging apart shows them as one line, what
 * its subtotal and IVA leave to make its sales.
 */
function lineasDeVentas(d) {
  const lineas = [fila('Subtotal', `${usd(d.tSub)}`)];
  const aparte = esCifra(d.tDesc) && esCifra(d.tEmp);
  if (aparte) lineas.push(fila('Descuentos', `${usd(-numero(d.tDesc))}`));
  lineas.push(fila('IVA cobrado', `${usd(d.tIva)}`));
  if (aparte) {
    lineas.push(fila('Caja/Empaque', `${usd(d.tEmp)}`));
    return lineas;
  }
  const resto = alCentavo(alCentavo(numero(d.tVentas)) - alCentavo(numero(d.tSub)) - alCentavo(numero(d.tIva)));
  if (resto !== 0) lineas.push(fila('Descuentos y caja', `${usd(resto)}`));
  return lineas;
}

/** Daily closing; `dia` (the closing's day key) gives the year to a day named without one. */
export function docCierre(d) {
  const tDevol = numero(d.tDevol);
  return {
    encabezado: [fechaConAnio(d.fecha, d.dia), `Ventas del día: ${cantidadTxt(d.nComandas)}`],
    arriba: [fila('Total ventas', `${usd(d.tVentas)}`, { b: true }), ...lineasDeVentas(d)],
    abajo: [
      fila('- Costo de mercancía', `${usd(d.tCogs)}`),
      ...(tDevol > 0 ? [fila('Devoluciones (no cuentan)', `${usd(tDevol)}`)] : []),
      fila('- Gastos de funcionamiento', `${usd(d.gFunc)}`),
    ],
    resultado: fila('Ganancia neta', `${usd(d.neta)}`, { b: true, big: true }),
    porMetodo: porMetodo(d.porMetodo),
  };
}

/** Period balance. A loss prints as "-$12,00". */
export function docBalance(d) {
  const gastos = numero(d.gastos);
  const devol = numero(d.devol);
  return {
    periodo: texto(d.periodo),
    encabezado: [`Ventas: ${cantidadTxt(d.count)}`],
    cifras: [
      fila('Ventas', `${usd(d.total)}`, { b: true }),
      fila('Costo de mercancía', `${usd(d.costo)}`),
      ...(gastos > 0 ? [fila('Gastos', `${usd(gastos)}`)] : []),
      ...(devol > 0 ? [fila('Devoluciones (no cuentan)', `${usd(devol)}`)] : []),
    ],
    resultado: fila('Ganancia', `${usd(d.ganancia)}`, { b: true, big: true }),
    porMetodo: porMetodo(d.porMetodo),
  };
}

/** Order note. */
export function docEncargo(d) {
  const hora = texto(d.horaEntrega).trim();
  const porciones = numero(d.porciones);
  const resta = numero(d.resta);
  const tasa = numero(d.bcv);
  const pagos = lista(d.pagos);
  const nro = texto(d.nro);
  const tel = texto(d.tel).trim();

  const detalles = [{ l: 'Cliente:', r: texto(d.cliente) }];
  if (tel) detalles.push({ l: 'Teléfono:', r: tel });
  // The date and the time fit one line of the 80 mm roll; on a narrower one the time goes under it.
  const entrega = [fechaTxt(d.fechaEntrega)];
  if (hora) entrega.push(`· ${horaTxt(hora)}`);
  detalles.push({ l: 'Entrega:', r: entrega });
  if (porciones > 0) detalles.push({ l: 'Porciones:', r: `${cantidadTxt(porciones)} personas` });

  // Price less the deposits is what is left, to the cent of what the note shows.
  const abonado = sumaAlCentavo(pagos.map((p) => numero(p.monto)));
  const queda = resta > 0 ? Math.max(0, alCentavo(alCentavo(numero(d.precio)) - abonado)) : 0;
  return {
    nota: nro ? `Nota #${nro}` : '',
    detalles,
    desc: texto(d.desc),
    precio: fila('Precio total', `${usd(d.precio)}`),
    abonos: pagos.map((p) => {
      const dia = typeof p.ts === 'number' && !Number.isNaN(new Date(p.ts).getTime()) ? fechaNum(p.ts) : '';
      return fila([`Abono${dia ? ` ${dia}` : ''}`, `· ${nombreMetodo(p.method, '—')}`], usd(-p.monto));
    }),
    abonado: fila('Abonado', `${usd(abonado)}`),
    resta: fila(queda > 0 ? 'RESTA' : 'Resta', `${usd(queda)}`),
    pagado: !(queda > 0),
    restaBs: queda > 0 && tasa > 0 ? `Resta ${bs(queda * tasa)}` : '',
  };
}
