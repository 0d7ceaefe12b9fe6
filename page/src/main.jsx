import './kit/styles.css';
import './print/print.css';
import { createRoot } from 'react-dom/client';
import { avisarConDialogo, ready, takeNotice } from './store/index.js';
import { LimiteDeFallo } from './shell/LimiteDeFallo.jsx';
import { avisoDeApp } from './shell/avisos.jsx';
import { avisar } from './kit/dialogo.jsx';

avisarConDialogo((text) => avisar(text, 'Almacenamiento lleno'));

// Every value is loaded before any screen module runs: some read the store as they load.
ready
  .then(() => import('./shell/App.jsx'))
  .then(({ App }) => {
    // A fault outside any screen (the shell itself) still leaves a message and a way on.
    createRoot(document.getElementById('root')).render(
      <LimiteDeFallo aviso={avisoDeApp(() => window.location.reload())}>
        <App />
      </LimiteDeFallo>,
    );
    const notice = takeNotice();
    // After the shell has drawn, so the message stands over the shop's screen, not a blank one.
    if (notice) window.setTimeout(() => avisar(notice, 'Registros'), 300);
  });
