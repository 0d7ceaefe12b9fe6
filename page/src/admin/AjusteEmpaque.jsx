// Who pays the box or packaging, and its price, stored as typed.
import { CostField } from '../kit/CostField.jsx';
import { textoCampo } from '../kit/campos.js';
import { EMPAQUE_DEFAULT } from '../settings/defaults.js';
import { eleccion, fila } from './estilos.js';

const MODOS = [
  ['cobrar', 'Se le cobra al cliente'],
  ['costo', 'Lo asume la tienda (costo)'],
];

const registro = (e) => (e !== null && typeof e === 'object' && !Array.isArray(e) ? e : EMPAQUE_DEFAULT);

export function AjusteEmpaque({ empaqueCfg, setEmpaqueCfg }) {
  const e = registro(empaqueCfg);
  const modo = e.modo === 'costo' ? 'costo' : 'cobrar';
  // A price typed is shown as typed; the default (a number) with the comma, as fields show numbers.
  const precio = typeof e.precio === 'string' ? e.precio : textoCampo(e.precio);
  const cambiar = (campo, valor) => setEmpaqueCfg((prev) => ({ ...registro(prev), [campo]: valor }));
  return (
    <>
      <div style={fila}>
        {MODOS.map(([id, label]) => (
          <button key={id} type="button" data-modo={id} aria-pressed={modo === id} style={eleccion(modo === id)} onClick={() => cambiar('modo', id)}>
            {label}
          </button>
        ))}
      </div>
      <div data-testid="empaque-precio" style={{ maxWidth: 220, marginTop: 12 }}>
        <CostField label="Precio de la caja/empaque" val={precio} set={(txt) => cambiar('precio', txt)} />
      </div>
    </>
  );
}
