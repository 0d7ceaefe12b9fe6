// The program's own questions and notices, in place of the web view's confirm and alert boxes
// (titled with the page's address and answered in English). Each call draws one dialog of the
// kit in a root of its own, so a screen, the store or the start-up can ask without a place in
// the tree, and answers with a promise: confirmar → true or false, avisar → once it is read.
import { useEffect, useRef } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { Modal } from './Modal.jsx';

// Open dialogs, newest last: only the one on top answers the keyboard.
const abiertos = [];

function Dialogo({ titulo, texto, verbo, cancelar, peligro, responder }) {
  const yo = useRef({});
  const seguro = useRef(null);
  useEffect(() => {
    const yoMismo = yo.current;
    abiertos.push(yoMismo);
    // The safe choice takes the focus: a stray key press never deletes anything.
    seguro.current?.focus();
    const alTeclear = (e) => {
      if (abiertos.at(-1) !== yoMismo || e.isComposing) return;
      // Esc is the dialog's own (the kit's Modal): it answers no.
      if (e.key === 'Enter') {
        // Taken before the screens' own shortcuts (the register's Enter) can see it.
        e.preventDefault();
        e.stopPropagation();
        responder(true);
      }
    };
    window.addEventListener('keydown', alTeclear, true);
    return () => {
      window.removeEventListener('keydown', alTeclear, true);
      abiertos.splice(abiertos.indexOf(yoMismo), 1);
    };
  }, [responder]);

  const pie = (
    <div style={{ display: 'flex', justifyContent: 'flex-end', gap: 10, width: '100%' }}>
      {cancelar ? (
        <button ref={seguro} type="button" className="btn-secondary" data-testid="dialogo-no" onClick={() => responder(false)}>
          {cancelar}
        </button>
      ) : null}
      <button
        ref={cancelar ? undefined : seguro}
        type="button"
        className={peligro ? 'btn-danger-solido' : 'btn-primary'}
        data-testid="dialogo-si"
        onClick={() => responder(true)}
      >
        {verbo}
      </button>
    </div>
  );
  return (
    <Modal title={titulo} onClose={() => responder(false)} footer={pie} max={440}>
      <p data-testid="dialogo-texto" style={{ margin: '4px 0 0', whiteSpace: 'pre-line', lineHeight: 1.5, color: 'var(--text2)' }}>
        {texto}
      </p>
    </Modal>
  );
}

// One dialog at a time, in the order asked, as the web view's boxes were: a notice raised while
// a question stands (the storage-full notice during an import) waits for it to be answered.
let cola = Promise.resolve();

function abrir(opciones) {
  const turno = cola.then(() => mostrar(opciones));
  cola = turno.catch(() => {});
  return turno;
}

function mostrar(opciones) {
  return new Promise((resolve) => {
    const antes = document.activeElement;
    const lugar = document.createElement('div');
    document.body.appendChild(lugar);
    const raiz = createRoot(lugar);
    let respondido = false;
    const responder = (si) => {
      if (respondido) return;
      respondido = true;
      raiz.unmount();
      lugar.remove();
      // Back to where the keyboard was, so the counter's shortcuts go on working.
      if (antes && typeof antes.focus === 'function' && antes.isConnected) antes.focus();
      resolve(si);
    };
    // Drawn at once: the question stands before the click that asked it has finished.
    flushSync(() => raiz.render(<Dialogo {...opciones} responder={responder} />));
  });
}

/**
 * Asks before an action. `verbo` names the action on its button ("Eliminar", "Devolver"…);
 * `peligro` draws it in the danger colour; `cancelar` names the other answer where it is not
 * a plain cancel. Resolves true only when the action is chosen.
 */
export function confirmar({ titulo, texto, verbo, peligro = false, cancelar = 'Cancelar' }) {
  return abrir({ titulo, texto, verbo, cancelar, peligro });
}

/** Tells the owner something; resolves once the notice is closed. */
export async function avisar(texto, titulo = 'Aviso') {
  await abrir({ titulo, texto, verbo: 'Aceptar', cancelar: null, peligro: false });
}
