// Listens to the keyboard while the register is on screen and runs the action atajoDe picks.
// An action that has nothing to do (answers false) leaves the key to the page.
import { useEffect, useRef } from 'react';
import { atajoDe, esCampo, FOCO } from './atajos.js';
import { contenido } from '../kit/capas.js';

function focoDe(buscar) {
  const el = document.activeElement;
  // Focus left on something the view has hidden (the register behind the confirmation) is no
  // focus, and so is the screen's content, where the focus rests when what had it went away.
  if (!el || el === document.body || el === contenido() || el.closest?.('[hidden]')) return FOCO.NADA;
  if (el === buscar) return FOCO.BUSCAR;
  return esCampo(el) ? FOCO.CAMPO : FOCO.BOTON;
}

/** `vista`: REGISTRO or CONFIRMACION; `buscarRef`: the search field; `acciones`: name → operation. */
export function useAtajos(vista, buscarRef, acciones) {
  const ultimo = useRef(null);
  ultimo.current = { vista, acciones };
  useEffect(() => {
    const alTeclear = (e) => {
      if (e.defaultPrevented || e.isComposing) return;
      const actual = ultimo.current;
      const accion = atajoDe({
        tecla: e.key, ctrl: e.ctrlKey, alt: e.altKey, meta: e.metaKey, repetida: e.repeat, vista: actual.vista,
        foco: focoDe(buscarRef.current), dialogo: document.querySelector('[role="dialog"]') !== null,
      });
      const hacer = accion ? actual.acciones[accion] : null;
      if (hacer && hacer() !== false) e.preventDefault();
    };
    window.addEventListener('keydown', alTeclear);
    return () => window.removeEventListener('keydown', alTeclear);
  }, [buscarRef]);
}
