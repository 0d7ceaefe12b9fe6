// The payment-method picker: one button per method of PAY, the chosen one outlined in its colour.
import { PAY, PAY_KEYS } from './pay.js';

function estilo(m, elegido) {
  return {
    // The thicker border of the chosen button takes a pixel of its padding, so nothing moves.
    padding: elegido ? '7px 10px' : '8px 11px',
    borderRadius: 10,
    border: elegido ? `2px solid ${m.color}` : '1px solid var(--line)',
    background: elegido ? `${m.color}18` : 'var(--surface2)',
    color: elegido ? 'var(--text)' : 'var(--text2)',
    fontWeight: 600,
    fontSize: 12.5,
    cursor: 'pointer',
  };
}

export function PayPick({ value, onChange, ...rest }) {
  return (
    <div {...rest} style={{ display: 'flex', flexWrap: 'wrap', gap: 6 }}>
      {PAY_KEYS.map((k) => (
        <button key={k} type="button" data-pay={k} aria-pressed={k === value} onClick={() => onChange(k)}
          style={estilo(PAY[k], k === value)}>
          {`${PAY[k].icon} ${PAY[k].name}`}
        </button>
      ))}
    </div>
  );
}
