// The page-wide rate, read once from the store when the page starts. The shell holds the
// rate in force and calls fijarBCV on every change so late readers see the new one.
import { store } from '../store/index.js';
import { BCV_DEFECTO, tasaGuardada } from './tasa.js';

export let BCV = tasaGuardada(store.get('dulce_bcv', BCV_DEFECTO));

/** Sets the page-wide rate; anything but a finite number above 0 leaves it as it was. */
export function fijarBCV(n) {
  if (typeof n === 'number' && Number.isFinite(n) && n > 0) BCV = n;
  return BCV;
}
