import { inp, lab } from '../kit/fieldStyles.js';

/** A labelled, masked field for a new PIN; `onTexto` receives the raw text typed. */
export function CampoClave({ etiqueta, valor, onTexto, onEnter, testid, estiloCaja, estiloCampo, ...extra }) {
  return (
    <label style={{ display: 'block', ...estiloCaja }}>
      <span style={lab}>{etiqueta}</span>
      <input
        type="password"
        inputMode="numeric"
        maxLength={6}
        autoComplete="new-password"
        data-testid={testid}
        value={valor}
        onChange={(e) => onTexto(e.target.value)}
        onKeyDown={onEnter && ((e) => e.key === 'Enter' && onEnter())}
        style={{ ...inp, ...estiloCampo }}
        {...extra}
      />
    </label>
  );
}
