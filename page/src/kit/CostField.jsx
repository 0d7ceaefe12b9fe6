import { useId } from 'react';
import { ROJO, tono } from './tonos.js';
import { inp } from './fieldStyles.js';
import { lecturaDe } from './campos.js';

/** A short warning under a field, in the danger colour. */
export function AvisoCampo({ children }) {
  return (
    <div role="status" data-testid="aviso-campo" style={{ color: tono(ROJO), fontSize: 12, fontWeight: 600, marginTop: 5 }}>
      {children}
    </div>
  );
}

const prefijo = {
  position: 'absolute',
  left: 12,
  top: '50%',
  transform: 'translateY(-50%)',
  color: 'var(--text3)',
  fontSize: 14,
  fontWeight: 600,
  pointerEvents: 'none',
};
// Under the field's right end, over what follows: showing and hiding it moves nothing, so a
// click aimed beside the field lands where it was aimed.
const lectura = {
  position: 'absolute', top: 'calc(100% + 3px)', right: 0, zIndex: 5, padding: '2px 8px', borderRadius: 8,
  background: 'var(--surface2)', border: '1px solid var(--line)', boxShadow: 'var(--sh2)', color: 'var(--text2)',
  fontSize: 12, fontWeight: 700, whiteSpace: 'nowrap', pointerEvents: 'none',
};

/**
 * A money or quantity field: a text field that takes the comma and the thousands dots as a
 * Venezuelan types them (no spinner arrows), its unit drawn inside the left edge, and, while it
 * is typed in, the amount the text was read as beside it ("= $1.000,00"). It hands the raw
 * text to `set`; callers read it with kit/campos.js. `etiqueta` names it when no label does.
 */
export function CampoMonto({ val, set, pre = '$', id, etiqueta, placeholder, derecha = false, style, testid, ...rest }) {
  const idLectura = useId();
  const leido = lecturaDe(val, pre);
  const conPrefijo = Boolean(pre);
  // The reading shows while the field has the focus (the style sheet's .campo-monto): a
  // focus that re-drew the field would put back its text under a program that clears it.
  return (
    <div className="campo-monto" style={{ position: 'relative', ...style }}>
      <div style={{ position: 'relative' }}>
        {conPrefijo ? (
          <span aria-hidden="true" style={prefijo}>
            {pre}
          </span>
        ) : null}
        <input
          id={id}
          data-testid={testid}
          type="text"
          inputMode="decimal"
          autoComplete="off"
          aria-label={etiqueta}
          aria-describedby={leido ? idLectura : undefined}
          placeholder={placeholder}
          value={val ?? ''}
          onChange={(e) => set(e.target.value)}
          style={{ ...inp, paddingLeft: conPrefijo ? 12 + 9 * String(pre).length + 8 : 12, textAlign: derecha ? 'right' : 'left' }}
          {...rest}
        />
      </div>
      {leido ? (
        <div id={idLectura} data-testid="campo-lectura" className="campo-monto-lectura" style={lectura}>
          {leido}
        </div>
      ) : null}
    </div>
  );
}

// A labelled money field with its unit drawn inside the left edge ("$" for money, "%" for
// percentages, nothing for a quantity). It hands the raw field text to `set`; callers convert
// it. `aviso`, when given, is said under it.
export function CostField({ label, val, set, pre = '$', aviso = null }) {
  const id = useId();
  return (
    <div>
      <label htmlFor={id} style={{ display: 'block', fontSize: 11.5, color: 'var(--text3)', fontWeight: 600, marginBottom: 6 }}>
        {label}
      </label>
      <CampoMonto id={id} val={val} set={set} pre={pre} />
      {aviso ? <AvisoCampo>{aviso}</AvisoCampo> : null}
    </div>
  );
}
