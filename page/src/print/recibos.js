// What each printed document says, line by line, from the figures its caller worked out.
// The receipts compute only their own small sums and conversions. Values of the wrong
// shape print as their default (0.00, empty text), never as "NaN" or "[object Object]".
// Made for a 76 mm thermal roll: every amount stands in the right-hand column with its
// symbol, every date carries its year, and a text that may not fit one line is given as
// pieces that wrap only between them, never inside a date or an amount.
import { esCifra, fmt, rf as rfBase, bs, usd } from '../kit/format.js';
import { horaTxt, medianocheLocal } from '../kit/dates.js';
import { esRegistro, lista, numero, texto } from '../readers/leer.js';
import { nombreMetodo } from '../pay/pay.js';
import { diferenciaTxt, enBs, enMoneda, montoDeMetodo } from '../pay/montos.js';
import { BS, USD } from '../pay/pay.js';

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
    impreso: `Impreso: ${fechaHoraTxt(ahora, ahora)}`,
  };
}

export const PIE_COMUN = 'Hecho con ZUMI';

function fecha(ts, ahora) {
  const n = typeof ts === 'number' || (typeof ts === 'string' && ts.trim() !== '') ? Number(ts) : NaN;
  const d = new Date(Number.isFinite(n) ? n : ahora);
  return Number.isNaN(d.getTime()) ? new Date(ahora) : d;
}

/** "5/1/2026 · 09:05": the day/month/year and the 24-hour time of `ts` (now when missing). */
export function fechaHoraTxt(ts, ahora = Date.now()) {
  const d = fecha(ts, ahora);
  const dia = new Intl.DateTimeFormat('es-ES', { day: 'numeric', month: 'numeric', year: 'numeric' }).format(d);
  const hora = new Intl.DateTimeFormat('es-ES', { hour: '2-digit', minute: '2-digit', hourCycle: 'h23' }).format(d);
  return `${dia} · ${hora}`;
}

const dos = (n) => String(n).padStart(2, '0');

/**
 * "05/01/26": day, month and the year's last two digits of a payment, short enough that a
 * deposit's line keeps its method and amount on one line of the roll; empty when it has no
 * readable time.
 */
export function diaMesTxt(ts) {
  const n = typeof ts === 'number' ? ts : NaN;
  if (!Number.isFinite(n) || Number.isNaN(new Date(n).getTime())) return '';
  const d = new Date(n);
  return `${dos(d.getDate())}/${dos(d.getMonth() + 1)}/${dos(d.getFullYear() % 100)}`;
}

/** "lunes, 05 de enero de 2026" for a "YYYY-MM-DD" read as a local date; other text as it is. */
export function fechaLargaTxt(f) {
  const d = medianocheLocal(f);
  if (!d) return texto(f);
  return new Intl.DateTimeFormat('es-ES', { weekday: 'long', day: '2-digit', month: 'long', year: 'numeric' }).format(d);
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

/** Sale receipt. */
export function docVenta(d, ahora = Date.now()) {
  const nro = texto(d.nro);
  const descuento = numero(d.descuento);
  const iva = numero(d.iva);
  const empaque = numero(d.empaque);
  const total = numero(d.total);
  const tasa = numero(d.bcv) > 0 ? numero(d.bcv) : 1;
  const partes = lista(d.pagos);

  const cifras = [fila('Subtotal', `${usd(d.subtotal)}`)];
  if (descuento > 0) cifras.push(fila('Descuento', `${usd(-descuento)}`));
  if (iva > 0) cifras.push(fila(`IVA (${rf(d.ivaPct)}%)`, `${usd(iva)}`));
  if (empaque > 0) cifras.push(fila('Caja/Empaque', `${usd(empaque)}`));

  // "Venta #000124", "Abono #000031": the caller names the series; a bare number is a sale's.
  const etiqueta = texto(d.etiqueta) || (nro ? `Venta #${nro}` : '');
  return {
    encabezado: [fechaHoraTxt(d.ts, ahora)],
    origen: `${texto(d.origen)}${etiqueta ? ` · ${etiqueta}` : ''}`,
    devuelta: d.devuelta === true,
    items: lista(d.items).map((it) =>
      fila(`${cantidadTxt(it.qty)}x ${texto(it.name)}`, usd(numero(it.price) * numero(it.qty)))),
    cifras,
    total: fila('TOTAL', `${usd(total)}`),
    bolivares: fila('En bolívares', `${bs(total * tasa)}`),
    // The rate the bolívares above were worked at: the sale's own.
    tasa: numero(d.bcv) > 0 ? `Tasa: Bs ${fmt(numero(d.bcv))} / $` : '',
    pago:
      partes.length > 0
        ? {
            dividido: true,
            partes: partes.map((p) => fila(`· ${nombreMetodo(p.m, '—')}:`, montoDeMetodo(p.m, numero(p.monto), enBs(p.monto, d.bcv)))),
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

/** Daily closing; `dia` (the closing's day key) gives the year to a day named without one. */
export function docCierre(d) {
  const tDevol = numero(d.tDevol);
  return {
    encabezado: [fechaConAnio(d.fecha, d.dia), `Ventas del día: ${cantidadTxt(d.nComandas)}`],
    arriba: [
      fila('Total ventas', `${usd(d.tVentas)}`, { b: true }),
      fila('Subtotal', `${usd(d.tSub)}`),
      fila('IVA cobrado', `${usd(d.tIva)}`),
    ],
    abajo: [
      fila('- Costo de mercancía', `${usd(d.tCogs)}`),
      ...(tDevol > 0 ? [fila('Devoluciones (no cuentan)', `${usd(tDevol)}`)] : []),
      fila('- Gastos de func.', `${usd(d.gFunc)}`),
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
  // The long date fits one line of the roll; the time goes under it when both do not.
  const entrega = [fechaLargaTxt(d.fechaEntrega)];
  if (hora) entrega.push(`· ${horaTxt(hora)}`);
  detalles.push({ l: 'Entrega:', r: entrega });
  if (porciones > 0) detalles.push({ l: 'Porciones:', r: `${cantidadTxt(porciones)} personas` });

  const abonado = pagos.reduce((s, p) => s + numero(p.monto), 0);
  return {
    nota: nro ? `Nota #${nro}` : '',
    detalles,
    desc: texto(d.desc),
    precio: fila('Precio total', `${usd(d.precio)}`),
    abonos: pagos.map((p) => {
      const dm = diaMesTxt(p.ts);
      return fila([`Abono${dm ? ` ${dm}` : ''}`, `· ${nombreMetodo(p.method, '—')}`], usd(-p.monto));
    }),
    abonado: fila('Abonado', `${usd(abonado)}`),
    resta: resta > 0 ? fila('RESTA', `${usd(resta)}`) : null,
    restaBs: resta > 0 && tasa > 0 ? `Resta ${bs(resta * tasa)}` : '',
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
  const encabezado = [`Cajero: ${nombre}`, `Abrió: ${fechaHoraTxt(t?.ts, ahora)}`];
  // Closed by the cashier of the shift, counting the drawer.
  if (t?.cierreTs !== undefined) encabezado.push(`Cerró: ${nombre} · ${fechaHoraTxt(t.cierreTs, ahora)}`);
  return {
    encabezado,
    monedas: MONEDAS_TURNO.map(([moneda, titulo]) => {
      const l = esRegistro(monedas[moneda]) ? monedas[moneda] : {};
      const en = (n) => enMoneda(moneda, numero(n));
      const dif = numero(t?.diferencia?.[moneda]);
      return {
        moneda,
        titulo,
        filas: [
          fila('Fondo inicial', en(l.fondo ?? t?.fondo?.[moneda])),
          fila('+ Ventas en efectivo', en(l.ventas)),
          fila('+ Abonos en efectivo', en(l.abonos)),
          fila('- Devoluciones', en(l.devoluciones)),
          fila('- Gastos', en(l.gastos)),
          fila('+ Entradas', en(l.entradas)),
          fila('- Salidas', en(l.salidas)),
        ],
        esperado: fila('Esperado', en(l.esperado), { b: true }),
        contado: fila('Contado', en(t?.contado?.[moneda]), { b: true }),
        diferencia: fila('Diferencia', diferenciaTxt(moneda, dif), { b: true, falta: dif < 0 }),
      };
    }),
    otros: lista(inf.otros).map((o) => fila(texto(o.name) || nombreMetodo(o.m, '—'), montoDeMetodo(o.m, numero(o.monto), numero(o.bs) || null))),
    // Pieces that wrap only between them on the roll.
    conteo: [`Ventas: ${cantidad(inf.nVentas)} ·`, `Abonos: ${cantidad(inf.nAbonos)} ·`, `Devoluciones: ${cantidad(inf.nDevoluciones)}`],
  };
}
