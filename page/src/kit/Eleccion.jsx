// The one look of a choice: tabs, chips, ranges, modes and options. The chosen one stands on
// the accent with its own text colour; the others on the inset surface. `forma` "chip" rounds
// it fully (categories, quick filters); "boton" (the default) is a tab or a mode.
import { eleccionColores } from './fieldStyles.js';

const FORMAS = {
  boton: { padding: '8px 14px', borderRadius: 10, fontSize: 13.5 },
  chip: { padding: '7px 13px', borderRadius: 999, fontSize: 13 },
};

/** The style of a choice button, for the rare caller that draws its own element. */
export function eleccion(elegido, forma = 'boton') {
  return {
    ...(FORMAS[forma] ?? FORMAS.boton),
    ...eleccionColores(elegido),
    fontWeight: 700,
    fontFamily: 'inherit',
    lineHeight: 1.2,
    cursor: 'pointer',
  };
}

/** A choice button: pressed while chosen, so a screen reader says which one is. */
export function Eleccion({ elegido, forma, style, children, ...rest }) {
  return (
    <button type="button" aria-pressed={Boolean(elegido)} {...rest} style={{ ...eleccion(elegido, forma), ...style }}>
      {children}
    </button>
  );
}
