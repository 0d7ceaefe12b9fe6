// The WhatsApp reminder of an order: the message to the customer and the address that opens it.
import { WHATSAPP_BASE } from '../settings/enlaces.js';
import { fechaTxt, horaTxt } from '../kit/dates.js';
import { fmt, usd } from '../kit/format.js';
import { texto } from '../readers/leer.js';
import { PERFIL_DEFAULT } from '../settings/defaults.js';
import { restaDe } from './inicio.js';

const digitos = (t) => texto(t).replace(/\D/g, '');

/**
 * The phone as WhatsApp takes it, in international form and digits only: typed with "+" it is
 * kept; the international prefix 00 is dropped; a single leading 0 (the local trunk prefix,
 * "0414-5551234") gives way to the country code, which is also put before a number that does
 * not start with it already. `codigo` is the profile's code, read by its digits (default 58).
 */
export function telefonoWhatsApp(tel, codigo) {
  const t = texto(tel).trim();
  const d = digitos(t);
  if (d === '') return '';
  if (t.startsWith('+')) return d;
  if (d.startsWith('00')) return d.slice(2);
  const cc = digitos(codigo) || PERFIL_DEFAULT.codigoPais;
  if (d.startsWith('0')) return cc + d.slice(1);
  return d.startsWith(cc) ? d : cc + d;
}

/** An order can be reminded when its phone has a digit to send to. */
export const puedeRecordar = (e) => digitos(e?.tel) !== '';

/** The message: greeting by first name, the order and its date, then the balance or the thanks. */
export function mensajeRecordatorio(e, negocio) {
  const nombre = texto(e?.cliente).trim().split(/\s+/)[0];
  const tienda = texto(negocio) || 'nuestra repostería';
  const hora = texto(e?.horaEntrega).trim();
  const resta = restaDe(e);
  return (
    `Hola ${nombre} 👋, le recordamos de *${tienda}* su encargo *${texto(e?.desc)}* para el ${fechaTxt(texto(e?.fechaEntrega))}` +
    (hora ? ` a las ${horaTxt(hora)}` : '') +
    '.' +
    (resta > 0 ? ` Saldo pendiente: *${usd(resta)}*.` : ' ¡Está todo pagado, gracias!') +
    ' 🎂'
  );
}

/** The click-to-chat address with the message as `text`; `codigo` is the shop's country code. */
export const enlaceRecordatorio = (e, negocio, codigo) =>
  `${WHATSAPP_BASE}${telefonoWhatsApp(e?.tel, codigo)}?text=${encodeURIComponent(mensajeRecordatorio(e, negocio))}`;
