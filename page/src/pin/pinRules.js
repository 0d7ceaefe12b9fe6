// Rules for a PIN typed by the owner. A PIN is text, so leading zeros count.
import { PIN_DEFECTO } from './defaultPin.js';

/** PINs refused as too easy to guess, besides one digit repeated throughout. */
export const PINES_OBVIOS = Object.freeze([
  PIN_DEFECTO,
  '0000',
  '1234',
  '12345',
  '123456',
  '4321',
  '54321',
  '654321',
]);

/** A plain PIN: 4 to 6 decimal digits, as text. */
export function esPinPlano(texto) {
  return typeof texto === 'string' && /^[0-9]{4,6}$/.test(texto);
}

/** What the creation and change fields keep of a typed text: its digits only. */
export function soloDigitos(texto) {
  return String(texto ?? '').replace(/[^0-9]/g, '');
}

function esObvio(pin) {
  return /^(\d)\1+$/.test(pin) || PINES_OBVIOS.includes(pin);
}

/**
 * The first rule a new PIN breaks: "formato" (not 4 to 6 digits), "obvio" (one digit
 * repeated, or on the obvious list), "distinto" (the repeated entry differs); null when
 * it passes them all.
 */
export function validarNuevoPin(nuevo, repetido) {
  if (!esPinPlano(nuevo)) return 'formato';
  if (esObvio(nuevo)) return 'obvio';
  if (nuevo !== repetido) return 'distinto';
  return null;
}
