// A money field of the drawer: its currency drawn inside its left edge, the text typed kept as
// it is (read by leerMonto), and the reason it is refused said under it.
import { useId } from 'react';
import { inp } from '../kit/fieldStyles.js';
import { AvisoCampo } from '../kit/CostField.jsx';
import { BS } from '../pay/pay.js';

export function CampoCaja({ label, moneda, valor, set, error = null, testid, onEnter }) {
  const id = useId();
  return (
    <div style={{ flex: '1 1 140px', minWidth: 0 }}>
      <label htmlFor={id} style={{ display: 'block', fontSize: 11.5, color: 'var(--text3)', fontWeight: 600, marginBottom: 6 }}>
        {label}
      </label>
      <div style={{ position: 'relative' }}>
        <span aria-hidden="true" style={{ position: 'absolute', left: 12, top: '50%', transform: 'translateY(-50%)', color: 'var(--text3)',
          fontSize: 14, fontWeight: 600, pointerEvents: 'none' }}>
          {moneda === BS ? 'Bs' : '$'}
        </span>
        <input id={id} data-testid={testid} type="text" inputMode="decimal" autoComplete="off" placeholder="0,00" value={valor}
          aria-invalid={error ? 'true' : 'false'} onChange={(e) => set(e.target.value)}
          onKeyDown={(e) => e.key === 'Enter' && onEnter?.()}
          style={{ ...inp, paddingLeft: moneda === BS ? 36 : 28 }} />
      </div>
      {error ? <AvisoCampo>{error}</AvisoCampo> : null}
    </div>
  );
}
