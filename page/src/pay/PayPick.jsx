// The payment-method picker: one button per method of PAY, the chosen one drawn as every
// chosen tab, chip and range is.
import { eleccion } from '../kit/fieldStyles.js';
import { PAY, PAY_KEYS } from './pay.js';

const estilo = (elegido) => eleccion(elegido);

export function PayPick({ value, onChange, ...rest }) {
  return (
    <div {...rest} style={{ display: 'flex', flexWrap: 'wrap', gap: 6 }}>
      {PAY_KEYS.map((k) => (
        <button key={k} type="button" data-pay={k} aria-pressed={k === value} onClick={() => onChange(k)}
          style={estilo(k === value)}>
          {`${PAY[k].icon} ${PAY[k].name}`}
        </button>
      ))}
    </div>
  );
}
