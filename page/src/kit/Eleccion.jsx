// The one look of a choice: tabs, chips, ranges, modes and options. The chosen one stands on
// the accent with its own text colour; the others on the inset surface. `forma` "chip" rounds
// it fully (categories, quick filters); "boton" (the default) is a tab or a mode.
import { eleccion } from './fieldStyles.js';

export { eleccion };

/** A choice button: pressed while chosen, so a screen reader says which one is. */
export function Eleccion({ elegido, forma, style, children, ...rest }) {
  return (
    <button type="button" aria-pressed={Boolean(elegido)} {...rest} style={{ ...eleccion(elegido, forma), ...style }}>
      {children}
    </button>
  );
}
