// A money field of the drawer: its currency drawn inside its left edge, the text typed kept as
// it is (read by leerMonto), the amount it was read as beside it while typed, and the reason it
// is refused said under it.
import { useId } from 'react';
import { AvisoCampo, CampoMonto } from '../kit/CostField.jsx';
import { BS } from '../pay/pay.js';

export function CampoCaja({ label, moneda, valor, set, error = null, testid, onEnter }) {
  const id = useId();
  return (
    <div style={{ flex: '1 1 140px', minWidth: 0 }}>
      <label htmlFor={id} style={{ display: 'block', fontSize: 11.5, color: 'var(--text3)', fontWeight: 600, marginBottom: 6 }}>
        {label}
      </label>
      <CampoMonto id={id} testid={testid} pre={moneda === BS ? 'Bs' : '$'} placeholder="0,00" val={valor} set={set}
        aria-invalid={error ? 'true' : 'false'} onKeyDown={(e) => e.key === 'Enter' && onEnter?.()} />
      {error ? <AvisoCampo>{error}</AvisoCampo> : null}
    </div>
  );
}
