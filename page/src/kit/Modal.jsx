import { useEffect, useId, useRef } from 'react';
import { createPortal } from 'react-dom';
import { abrirCapa } from './capas.js';
import { confirmar } from './dialogo.jsx';

/**
 * Asks before a half-filled form is dropped by a key; the form stays open unless the owner
 * chooses to discard it.
 */
export const preguntarDescartar = () =>
  confirmar({ titulo: '¿Descartar los cambios?', texto: 'Lo que escribiste en este formulario se perderá.', verbo: 'Descartar',
    cancelar: 'Seguir editando' });

/**
 * Whether a form's values differ from those it opened with: what Esc asks about before it
 * closes the dialog. Values are compared as JSON.
 */
export function useSinGuardar(...valores) {
  const texto = JSON.stringify(valores);
  const inicial = useRef(texto);
  return texto !== inicial.current;
}

// A dialog over the whole window. Tab stays inside it and the page behind takes no focus;
// Esc closes it (asking first when `sinGuardar` says a form holds unsaved changes), and when it
// closes the focus goes back to what opened it. A click on the overlay does nothing, so a stray
// tap never loses a half-filled form.
// Portalled to <body> so that an animated ancestor (fadeUp's transform) cannot trap the fixed overlay.
export function Modal({ title, sub, onClose, children, footer, max = 520, sinGuardar = false, testid }) {
  const titleId = useId();
  const caja = useRef(null);
  // What had the focus when the dialog was first drawn: its children take it in their effects.
  const origen = useRef(undefined);
  if (origen.current === undefined) origen.current = typeof document === 'undefined' ? null : document.activeElement;
  const ultimo = useRef(null);
  ultimo.current = { onClose, sinGuardar };

  useEffect(() => {
    const alEscape = async () => {
      const { onClose: cerrar, sinGuardar: pendiente } = ultimo.current;
      if (pendiente && !(await preguntarDescartar())) return;
      cerrar?.();
    };
    const cerrarCapa = abrirCapa({ caja: () => caja.current, alEscape, origen: origen.current });
    // A field the content focused keeps the focus; otherwise the dialog itself takes it, so
    // that the keyboard and a screen reader are inside it from the start.
    if (caja.current && !caja.current.contains(document.activeElement)) caja.current.focus();
    return cerrarCapa;
  }, []);

  const dialog = (
    // A press on the overlay itself neither closes the dialog nor takes the focus out of it.
    <div
      onMouseDown={(e) => {
        if (e.target === e.currentTarget) e.preventDefault();
      }}
      style={{
        position: 'fixed',
        inset: 0,
        zIndex: 60,
        background: 'rgba(0,0,0,.55)',
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        padding: 16,
      }}
    >
      <div
        ref={caja}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        tabIndex={-1}
        data-testid={testid}
        style={{
          width: '100%',
          maxWidth: max,
          maxHeight: 'calc(100vh - 32px)',
          display: 'flex',
          flexDirection: 'column',
          background: 'var(--card)',
          border: '1px solid var(--line)',
          borderRadius: 18,
          boxShadow: 'var(--sh2)',
          overflow: 'hidden',
          // Focused only to hold the keyboard inside; its controls show the ring.
          outline: '2px solid transparent',
          animation: 'pop .2s ease',
        }}
      >
        <div style={{ display: 'flex', alignItems: 'flex-start', gap: 12, padding: '16px 18px 12px', flexShrink: 0 }}>
          <div style={{ flex: 1, minWidth: 0 }}>
            <div id={titleId} style={{ fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 19, lineHeight: 1.25 }}>
              {title}
            </div>
            {sub ? <div style={{ color: 'var(--text3)', fontSize: 12.5, marginTop: 3 }}>{sub}</div> : null}
          </div>
          <button
            type="button"
            aria-label="Cerrar"
            onClick={onClose}
            style={{
              width: 34,
              height: 34,
              flexShrink: 0,
              borderRadius: 10,
              border: '1px solid var(--line)',
              background: 'var(--surface2)',
              color: 'var(--text2)',
              fontSize: 14,
              cursor: 'pointer',
            }}
          >
            ✕
          </button>
        </div>
        <div style={{ flex: '1 1 auto', minHeight: 0, overflowY: 'auto', padding: '4px 18px 18px' }}>{children}</div>
        {footer ? (
          <div
            style={{
              display: 'flex',
              alignItems: 'center',
              flexWrap: 'wrap',
              gap: 10,
              padding: '12px 18px',
              background: 'var(--bg)',
              borderTop: '1px solid var(--line)',
              flexShrink: 0,
            }}
          >
            {footer}
          </div>
        ) : null}
      </div>
    </div>
  );
  return createPortal(dialog, document.body);
}
