// Messages for a refused new PIN. The gate's creation form and the administrator's change
// form word the "obvious PIN" case differently; the other cases read the same.
import { PIN_DEFECTO } from './defaultPin.js';
import { validarNuevoPin } from './pinRules.js';

const FORMATO = 'La clave debe tener de 4 a 6 números.';
const DISTINTO = 'Las dos claves no coinciden.';

export const MENSAJES_CREAR = {
  formato: FORMATO,
  obvio: `Elige una clave menos obvia (no ${PIN_DEFECTO}, 0000 ni números repetidos).`,
  distinto: DISTINTO,
};

export const MENSAJES_CAMBIAR = {
  formato: FORMATO,
  obvio: `Esa clave es muy fácil de adivinar. Evita ${PIN_DEFECTO}, 0000 o números repetidos.`,
  distinto: DISTINTO,
};

/** The message for the first rule the new PIN breaks, or null when it may be stored. */
export function motivoRechazo(nuevo, repetido, mensajes) {
  const fallo = validarNuevoPin(nuevo, repetido);
  return fallo ? mensajes[fallo] : null;
}
