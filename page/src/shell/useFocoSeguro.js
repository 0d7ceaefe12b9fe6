// The keyboard never loses its place: when an action leaves the focus on nothing (the button
// that had it went away, or was disabled under it), the focus goes to the screen's content,
// where Tab goes on from, instead of the page's body, where it starts again from the top.
import { useEffect } from 'react';
import { contenido, hayCapa } from '../kit/capas.js';

const perdido = () => !document.activeElement || document.activeElement === document.body;

export function useFocoSeguro() {
  useEffect(() => {
    let cuadro = 0;
    const revisar = () => {
      cancelAnimationFrame(cuadro);
      // Two frames: the screen has drawn what the action changed, and its own focus moves are done.
      cuadro = requestAnimationFrame(() => {
        cuadro = requestAnimationFrame(() => {
          if (!perdido() || hayCapa()) return;
          contenido()?.focus({ preventScroll: true });
        });
      });
    };
    window.addEventListener('keydown', revisar, true);
    window.addEventListener('click', revisar, true);
    return () => {
      cancelAnimationFrame(cuadro);
      window.removeEventListener('keydown', revisar, true);
      window.removeEventListener('click', revisar, true);
    };
  }, []);
}
