// The height a panel may take from where it stands to the bottom of the window, kept up to date
// as the window scrolls or changes size, so a sticky column never runs past the window's foot.
import { useLayoutEffect, useState } from 'react';

const MARGEN = 18;
const MINIMO = 300;

export function useAlturaLibre(ref, activo) {
  const [alto, setAlto] = useState(null);
  useLayoutEffect(() => {
    const el = ref.current;
    if (!activo || !el) return undefined;
    let cuadro = 0;
    const medir = () => {
      cuadro = 0;
      const arriba = Math.max(el.getBoundingClientRect().top, MARGEN);
      setAlto(Math.max(MINIMO, Math.floor(window.innerHeight - arriba - MARGEN)));
    };
    const pedir = () => {
      if (!cuadro) cuadro = window.requestAnimationFrame(medir);
    };
    medir();
    window.addEventListener('resize', pedir);
    window.addEventListener('scroll', pedir, { passive: true });
    return () => {
      window.removeEventListener('resize', pedir);
      window.removeEventListener('scroll', pedir);
      if (cuadro) window.cancelAnimationFrame(cuadro);
    };
  }, [ref, activo]);
  return activo ? alto : null;
}

/** Whether the window is as narrow as the register's one-column layout. */
export function useAngosto(consulta = '(max-width: 900px)') {
  const [angosto, setAngosto] = useState(() => (typeof window === 'undefined' ? false : window.matchMedia?.(consulta).matches ?? false));
  useLayoutEffect(() => {
    const m = window.matchMedia?.(consulta);
    if (!m) return undefined;
    const cambio = () => setAngosto(m.matches);
    cambio();
    m.addEventListener('change', cambio);
    return () => m.removeEventListener('change', cambio);
  }, [consulta]);
  return angosto;
}
