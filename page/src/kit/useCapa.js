// A part of a screen that opens over it as a layer of kit/capas.js (the narrow cart sheet):
// while open, Tab stays in it and Esc runs `alEscape`; when it closes, the focus goes back to
// what opened it.
import { useEffect, useRef } from 'react';
import { abrirCapa, enfocables } from './capas.js';

export function useCapa(abierta, caja, alEscape) {
  const ultimo = useRef(alEscape);
  ultimo.current = alEscape;
  // What had the focus as the layer opened, read while it is drawn (its content takes the focus after).
  const origen = useRef(null);
  if (abierta && origen.current === null && typeof document !== 'undefined') origen.current = document.activeElement ?? undefined;
  useEffect(() => {
    if (!abierta) {
      origen.current = null;
      return undefined;
    }
    const cerrar = abrirCapa({ caja: () => caja.current, alEscape: () => ultimo.current?.(), origen: origen.current });
    if (caja.current && !caja.current.contains(document.activeElement)) (enfocables(caja.current)[0] ?? caja.current).focus();
    return cerrar;
  }, [abierta]);
}
