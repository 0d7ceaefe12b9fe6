import { ROJO, tono } from '../kit/tonos.js';
import { useId } from 'react';
import { inp } from './fieldStyles.js';

/** A short warning under a field, in the warning colour. */
export function AvisoCampo({ children }) {
  return (
    <div role="status" data-testid="aviso-campo" style={{ color: tono(ROJO), fontSize: 12, fontWeight: 600, marginTop: 5 }}>
      {children}
    </div>
  );
}

// A labelled number field (minimum 0) with its unit drawn inside the left edge.
// It hands the raw field text to `set`; callers convert it. `aviso`, when given, is said under it.
export function CostField({ label, val, set, pre = '$', aviso = null }) {
  const id = useId();
  return (
    <div>
      <label htmlFor={id} style={{ display: 'block', fontSize: 11.5, color: 'var(--text3)', fontWeight: 600, marginBottom: 6 }}>
        {label}
      </label>
      <div style={{ position: 'relative' }}>
        <span
          aria-hidden="true"
          style={{
            position: 'absolute',
            left: 12,
            top: '50%',
            transform: 'translateY(-50%)',
            color: 'var(--text3)',
            fontSize: 14,
            fontWeight: 600,
            pointerEvents: 'none',
          }}
        >
          {pre}
        </span>
        <input
          id={id}
          type="number"
          min="0"
          step="any"
          value={val ?? ''}
          onChange={(e) => set(e.target.value)}
          style={{ ...inp, paddingLeft: 28 }}
        />
      </div>
      {aviso ? <AvisoCampo>{aviso}</AvisoCampo> : null}
    </div>
  );
}
