// What each printed document says, line by line, from the figures its caller worked out.
// The receipts compute only their own small sums and conversions. Values of the wrong
// shape print as their default (0.00, empty text), never as "NaN" or "[object Object]".
// Made for a thermal roll (72 mm of an 80 mm roll, 48 mm of a 58 mm one): every amount stands
// in the right-hand column with its symbol, every date is written as everywhere else in the
// program ("15/12/2026 · 4:30 pm"), the figures under a total add up to it to the cent, and a
// text that may not fit one line is given as pieces that wrap only between them, never inside
// a date or an amount.
import { alCentavo, esCifra, fmt, rf as rfBase, bs, sumaAlCentavo, usd } from '../kit/format.js';
import { fechaHora, fechaNum, fechaTxt, horaTxt } from '../kit/dates.js';
import { esRegistro, lista, numero, texto } from '../readers/leer.js';
import { BS, USD, nombreMetodo } from '../pay/pay.js';
import { diferenciaTxt, enBs, enMoneda, montoDeMetodo } from '../pay/montos.js';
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

/** Per-method lines of the closing and the balance: name and amount, a bolívar method's in bolívares with its dollars. */
function porMetodo(v) {
  return lista(v).map((e) => fila(texto(e.name), montoDeMetodo(e.m, numero(e.monto), esCifra(e.bs) ? e.bs : null)));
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

  // "Venta #000124", "Abono #000031": the caller names the series; a bare number is a sale's.
  const etiqueta = texto(d.etiqueta) || (nro ? `Venta #${nro}` : '');
  const cuando = fechaHora(momento(d.ts, ahora));
  return {
    encabezado: [cuando],
    reimpresion: cuando !== fechaHora(ahora),
    origen: `${texto(d.origen)}${etiqueta ? ` · ${etiqueta}` : ''}`,
    devuelta: d.devuelta === true,
    items: lista(d.items).map((it, k) => fila(`${cantidadTxt(it.qty)}x ${texto(it.name)}`, usd(m.lineas[k]))),
    cifras,
    total: fila('TOTAL', `${usd(m.total)}`),
    bolivares: fila('En bolívares', `${bs(m.total * tasa)}`),
    // The rate the bolívares above were worked at: the sale's own.
    tasa: numero(d.bcv) > 0 ? `Tasa: Bs ${fmt(numero(d.bcv))} / $` : '',
    pago:
      partes.length > 0
        ? {
            dividido: true,
            partes: partes.map((p, k) => fila(`· ${nombreMetodo(p.m, '—')}:`, montoDeMetodo(p.m, m.partes[k], enBs(m.partes[k], d.bcv)))),
          }
        : { dividido: false, metodo: nombreMetodo(d.method, '—') },
    efectivo: lineasEfectivo(d),
  };
}

const cifraPositiva = (x) => esCifra(x) && x > 0;
const cifraNoNegativa = (x) => esCifra(x) && x >= 0;

/**
 * "Recibido" and "Vuelto" of a sale that kept them, each in the currency it was handed over
 * or given in; none for a sale without both.
 */
function lineasEfectivo(d) {
  const recibido = cifraPositiva(d.recibidoBs) ? bs(d.recibidoBs) : cifraPositiva(d.recibido) ? usd(d.recibido) : null;
  const vuelto = cifraNoNegativa(d.vueltoBs) ? bs(d.vueltoBs) : cifraNoNegativa(d.vuelto) ? usd(d.vuelto) : null;
  if (recibido === null || vuelto === null) return [];
  return [fila('Recibido', recibido), fila('Vuelto', vuelto)];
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
    // The shifts of the day, their differences added per currency.
    turnos: esRegistro(d.turnos) && numero(d.turnos.n) > 0
      ? [
          fila('Turnos cerrados', cantidadTxt(d.turnos.n)),
          fila('Diferencia $', diferenciaTxt(USD, numero(d.turnos[USD]))),
          fila('Diferencia Bs', diferenciaTxt(BS, numero(d.turnos[BS]))),
        ]
      : [],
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

/** The drawer's currencies as a shift report names them. */
const MONEDAS_TURNO = [[USD, 'Efectivo en dólares'], [BS, 'Efectivo en bolívares']];

/**
 * A shift's report (a closed shift as stored): who and when, then per currency the float, what
 * came in and went out, what was expected, what was counted and the difference ("Faltante",
 * `falta` true when short); the takings of the methods that are not cash; how many.
 */
export function docTurno(t, ahora = Date.now()) {
  const inf = esRegistro(t?.informe) ? t.informe : {};
  const monedas = esRegistro(inf.monedas) ? inf.monedas : {};
  const cantidad = (n) => cantidadTxt(Math.max(0, Math.trunc(numero(n))));
  const nombre = texto(t?.nombre) || '—';
  const encabezado = [`Cajero: ${nombre}`, `Abrió: ${fechaHora(momento(t?.ts, ahora))}`];
  // Closed by the cashier of the shift, counting the drawer.
  if (t?.cierreTs !== undefined) encabezado.push(`Cerró: ${nombre} · ${fechaHora(momento(t.cierreTs, ahora))}`);
  return {
    encabezado,
    monedas: MONEDAS_TURNO.map(([moneda, titulo]) => {
      const l = esRegistro(monedas[moneda]) ? monedas[moneda] : {};
      const en = (n) => enMoneda(moneda, numero(n));
      const lineas = [
        ['Fondo inicial', numero(l.fondo ?? t?.fondo?.[moneda]), 1],
        ['+ Ventas en efectivo', numero(l.ventas), 1],
        ['+ Abonos en efectivo', numero(l.abonos), 1],
        ['- Devoluciones', numero(l.devoluciones), -1],
        ['- Gastos', numero(l.gastos), -1],
        ['+ Entradas', numero(l.entradas), 1],
        ['- Salidas', numero(l.salidas), -1],
      ];
      // What was expected is what the lines above it make, as they are shown; the difference,
      // what was counted less that. A stored report whose lines do not make its figure keeps it.
      const guardado = alCentavo(numero(l.esperado));
      const deLineas = sumaAlCentavo(lineas.map(([, n, signo]) => signo * alCentavo(n)));
      const esperado = Math.abs(deLineas - guardado) * 100 <= lineas.length ? deLineas : guardado;
      const contado = alCentavo(numero(t?.contado?.[moneda]));
      const dif = t?.diferencia?.[moneda] === undefined ? 0 : alCentavo(contado - esperado);
      return {
        moneda,
        titulo,
        filas: lineas.map(([l_, n]) => fila(l_, en(n))),
        esperado: fila('Esperado', en(esperado), { b: true }),
        contado: fila('Contado', en(contado), { b: true }),
        diferencia: fila('Diferencia', diferenciaTxt(moneda, dif), { b: true, falta: dif < 0 }),
      };
    }),
    otros: lista(inf.otros).map((o) => fila(texto(o.name) || nombreMetodo(o.m, '—'), montoDeMetodo(o.m, numero(o.monto), numero(o.bs) || null))),
    // Pieces that wrap only between them on the roll.
    conteo: [`Ventas: ${cantidad(inf.nVentas)} ·`, `Abonos: ${cantidad(inf.nAbonos)} ·`, `Devoluciones: ${cantidad(inf.nDevoluciones)}`],
  };
}
