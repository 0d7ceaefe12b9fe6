import './kit/styles.css';
import './print/print.css';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { avisarConDialogo, completar, estado, ESTADOS, ready, takeNotice } from './store/index.js';
import { LimiteDeFallo } from './shell/LimiteDeFallo.jsx';
import { avisoDeApp } from './shell/avisos.jsx';
import { avisar } from './kit/dialogo.jsx';

avisarConDialogo((text) => avisar(text, 'Almacenamiento lleno'));

// Marks on the page's timeline: drawn from a first part of the records, and all of them in.
const MARCA_PARCIAL = 'zumi-inicio-parcial';
const MARCA_COMPLETA = 'zumi-inicio-completo';
const root = document.getElementById('root');
const reactRoot = createRoot(root);

function dibujar(App, vez) {
  // A fault outside any screen (the shell itself) still leaves a message and a way on. A new
  // key draws every screen anew from the store (records replaced under the first draw).
  reactRoot.render(
    <LimiteDeFallo aviso={avisoDeApp(() => window.location.reload())}>
      <App key={vez} />
    </LimiteDeFallo>,
  );
}

// The end of the frame that shows what was drawn.
const dibujado = () => new Promise((ok) => requestAnimationFrame(() => window.setTimeout(ok, 0)));

// Every value the first screens need is loaded before any screen module runs: some read the
// store as they load. A shop with many months is drawn from the front of its records (this
// month) and takes input at once; the rest follows and joins in place, screen by screen.
ready
  .then(() => import('./shell/App.jsx'))
  .then(async ({ App }) => {
    flushSync(() => dibujar(App, 'inicio'));
    if (estado() === ESTADOS.PARTE) {
      performance.mark(MARCA_PARCIAL);
      await dibujado();
      // Records that came whole in place of the rest (the file was replaced) are drawn anew.
      if ((await completar()) === 'reemplazado') flushSync(() => dibujar(App, 'reemplazado'));
    }
    performance.mark(MARCA_COMPLETA);
    const notice = takeNotice();
    // After the shell has drawn, so the message stands over the shop's screen, not a blank one.
    if (notice) window.setTimeout(() => avisar(notice, 'Registros'), 300);
  });
