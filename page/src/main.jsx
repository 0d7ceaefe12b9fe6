import './kit/styles.css';
import './print/print.css';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { avisarConDialogo, completar, parcial, ready, takeNotice } from './store/index.js';
import { LimiteDeFallo } from './shell/LimiteDeFallo.jsx';
import { avisoDeApp } from './shell/avisos.jsx';
import { avisar } from './kit/dialogo.jsx';

avisarConDialogo((text) => avisar(text, 'Almacenamiento lleno'));

const MARCA_PARCIAL = 'zumi-inicio-parcial';
const MARCA_COMPLETA = 'zumi-inicio-completo';
const root = document.getElementById('root');
const reactRoot = createRoot(root);

function dibujar(App, previa) {
  root.inert = previa;
  root.setAttribute('aria-busy', String(previa));
  // The one sign that the shop is still coming in: the pointer shows work in progress.
  document.documentElement.style.cursor = previa ? 'progress' : '';
  // A fault outside any screen (the shell itself) still leaves a message and a way on. A new
  // key on the second draw: every screen reads the store again, from the whole records.
  reactRoot.render(
    <LimiteDeFallo aviso={avisoDeApp(() => window.location.reload())}>
      <App key={previa ? 'previa' : 'completa'} />
    </LimiteDeFallo>,
  );
}

// The end of the frame that shows what was drawn.
const dibujado = () => new Promise((ok) => requestAnimationFrame(() => window.setTimeout(ok, 0)));

// Every value is loaded before any screen module runs: some read the store as they load. A shop
// with many months of records is drawn first from this month's (Inicio, which nothing can touch
// meanwhile), then once more from all of them.
ready
  .then(() => import('./shell/App.jsx'))
  .then(async ({ App }) => {
    const enDosPartes = parcial();
    if (enDosPartes) {
      flushSync(() => dibujar(App, true));
      // Marks on the page's timeline: when the start was drawn from a part, and when whole.
      performance.mark(MARCA_PARCIAL);
      await dibujado();
      await completar();
    }
    flushSync(() => dibujar(App, false));
    // Drawn anew in place, before any frame shows it: the screen on view does not fade in twice.
    if (enDosPartes) root.querySelector('[data-screen]')?.style.setProperty('animation', 'none');
    performance.mark(MARCA_COMPLETA);
    const notice = takeNotice();
    // After the shell has drawn, so the message stands over the shop's screen, not a blank one.
    if (notice) window.setTimeout(() => avisar(notice, 'Registros'), 300);
  });
