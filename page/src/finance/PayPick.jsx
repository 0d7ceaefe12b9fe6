// The payment-method picker: one button per method, the chosen one in its colour.
import { PAY } from './pay.js';

export function PayPick({ value, onChange }) {
  return (
    <div role="group" style={{ display: 'flex', flexWrap: 'wrap', gap: 8 }}>
      {Object.entries(PAY).map(([k, p]) => {
        const elegido = k === value;
        return (
          <button
            key={k}
            type="button"
            data-testid={`pay-${k}`}
            aria-pressed={elegido}
            onClick={() => onChange(k)}
            style={{
              padding: elegido ? '7px 11px' : '8px 12px',
              borderRadius: 10,
              border: elegido ? `2px solid ${p.color}` : '1px solid var(--line)',
              background: elegido ? `${p.color}18` : 'var(--surface2)',
              color: elegido ? 'var(--text)' : 'var(--text2)',
              fontWeight: 600,
              fontSize: 13,
              fontFamily: 'inherit',
              cursor: 'pointer',
            }}
          >
            {p.icon} {p.name}
          </button>
        );
      })}
    </div>
  );
}
