// What an order's card says: its chips, the customer and delivery line, the amounts, the
// actions its state offers, and one line per deposit.
import { badgeEntrega, diaMes, diasPara, fechaTxt, horaTxt } from '../kit/dates.js';
import { fmt, numero, bs, usd } from '../kit/format.js';
import { texto } from '../readers/leer.js';
import { nombreMetodo } from '../pay/pay.js';
import { enBs, montoDeMetodo } from '../pay/montos.js';
import { CANCELADO, ENTREGADO, PENDIENTE, PREPARANDO, estadoDe, pagadoDe, pagosDe, precioDe, restaDe } from './encargos.js';

export const CHIP_ESTADO = Object.freeze({
  [PENDIENTE]: Object.freeze({ t: 'Pendiente', c: '#7A7490' }),
  [PREPARANDO]: Object.freeze({ t: '👩‍🍳 Preparando', c: '#F5A623' }),
  [ENTREGADO]: Object.freeze({ t: '✓ Entregado', c: '#2ED8A3' }),
  [CANCELADO]: Object.freeze({ t: '✕ Cancelado', c: '#E5484D' }),
});

/** The delivery chip of an order not yet delivered (null once delivered). */
export function chipEntrega(e, hoy = new Date()) {
  const estado = estadoDe(e);
  return estado === ENTREGADO || estado === CANCELADO ? null : badgeEntrega(diasPara(e.fechaEntrega, hoy));
}

/**
 * The customer line in three parts, the middle one (the delivery date and time) in bold:
 * "👤 Ana · 📱 0414-1234567 · 📅 Entrega: " + "jue, 13 mar · 3:00 pm" + " · 🍽️ 12 porciones".
 */
export function lineaCliente(e) {
  const tel = texto(e.tel).trim();
  const hora = horaTxt(texto(e.horaEntrega));
  const porciones = Math.trunc(numero(e.porciones));
  return {
    antes: `👤 ${texto(e.cliente)}${tel ? ` · 📱 ${tel}` : ''} · 📅 Entrega: `,
    fecha: `${fechaTxt(texto(e.fechaEntrega))}${hora ? ` · ${hora}` : ''}`,
    despues: porciones > 0 ? ` · 🍽️ ${porciones} porciones` : '',
  };
}

/** The figures of the amounts line: price, paid, and the balance in dollars and bolívars (0 when settled). */
export function cifras(e, bcv) {
  const resta = restaDe(e);
  return {
    precio: `${usd(precioDe(e))}`,
    abonado: `${usd(pagadoDe(e))}`,
    resta: resta > 0 ? `${usd(resta)}` : '',
    restaBs: resta > 0 ? `(${bs(resta * numero(bcv))})` : '',
  };
}

/** The actions a card offers, in order. */
export function acciones(e, unlocked) {
  const estado = estadoDe(e);
  const vivo = estado === PENDIENTE || estado === PREPARANDO;
  return {
    abonar: restaDe(e) > 0,
    preparar: estado === PENDIENTE,
    entregar: estado === PREPARANDO,
    editar: estado !== CANCELADO,
    cancelar: unlocked === true && vivo,
    eliminar: unlocked === true,
  };
}

/** "05 ene": two-digit day and abbreviated Spanish month of a deposit; empty without a time. */
export function diaMesCorto(ts) {
  const d = new Date(typeof ts === 'number' ? ts : NaN);
  if (Number.isNaN(d.getTime())) return '';
  return diaMes(d);
}

/**
 * One line per deposit, in the order made, a bolívar method's amount in bolívares at the
 * deposit's own rate: "💵 Bs 925,00 ($10,00) · Pago Móvil · 05 ene", "💵 $10,00 · Zelle · 05 ene".
 */
export function lineasPagos(e) {
  return pagosDe(e).map((p) => {
    const monto = numero(p.monto);
    return `💵 ${montoDeMetodo(p.method, monto, enBs(monto, p.bcv))} · ${nombreMetodo(p.method, '—')} · ${diaMesCorto(p.ts)}`;
  });
}
