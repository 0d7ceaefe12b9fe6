// The WhatsApp reminder of an order: the message to the customer and the address that opens it.
import { WHATSAPP_BASE } from '../settings/enlaces.js';
import { fechaTxt, horaTxt } from '../kit/dates.js';
import { fmt } from '../kit/format.js';
import { texto } from '../finance/leer.js';
import { restaDe } from './inicio.js';

/** The phone as the address takes it: its digits only, no country code added. */
export const telefonoDigitos = (tel) => texto(tel).replace(/\D/g, '');

/** An order can be reminded when its phone has a digit to send to. */
export const puedeRecordar = (e) => telefonoDigitos(e?.tel) !== '';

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
    (resta > 0 ? ` Saldo pendiente: *$${fmt(resta)}*.` : ' ¡Está todo pagado, gracias!') +
    ' 🎂'
  );
}

/** The click-to-chat address with the message as `text`. */
export const enlaceRecordatorio = (e, negocio) =>
  `${WHATSAPP_BASE}${telefonoDigitos(e?.tel)}?text=${encodeURIComponent(mensajeRecordatorio(e, negocio))}`;
