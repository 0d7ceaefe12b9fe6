import { useId } from 'react';
import { createPortal } from 'react-dom';

// A dialog over the whole window. It closes only through "✕" or the caller's own buttons:
// the overlay ignores clicks and no key closes it, so a stray tap never loses a half-filled form.
// Portalled to <body> so that an animated ancestor (fadeUp's transform) cannot trap the fixed overlay.
export function Modal({ title, sub, onClose, children, footer, max = 520 }) {
  const titleId = useId();
  const dialog = (
    <div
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
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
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
