// Price and cost in the product editor: the price field with its price per portion, the
// cost-per-unit box, the price suggestions and the margin traffic light.
import { tono } from '../kit/tonos.js';
import { CostField } from '../kit/CostField.jsx';
import { fmt, usd } from '../kit/format.js';
import { chipSemaforo, sugerencias } from './recetaForm.js';
import { dinero } from './productoTextos.js';
import { ROJO, VERDE } from './estilos.js';

function Fila({ nombre, valor, color, fuerte, id }) {
  return (
    <div data-testid={id} style={{ display: 'flex', justifyContent: 'space-between', gap: 10, fontSize: 13.5, padding: '3px 0',
      fontWeight: fuerte ? 800 : 500 }}>
      <span style={{ color: fuerte ? 'var(--text)' : 'var(--text2)' }}>{nombre}</span>
      <span style={{ color: tono(color) ?? 'var(--text)' }}>{valor}</span>
    </div>
  );
}

function Semaforo({ chip }) {
  return (
    <span
      data-testid="receta-semaforo"
      data-nivel={chip.nivel}
      style={{ display: 'inline-flex', alignItems: 'center', gap: 7, padding: '5px 11px', borderRadius: 999, fontSize: 12.5,
        fontWeight: 800, color: tono(chip.color), background: `${chip.color}1f` }}
    >
      <span style={{ width: 9, height: 9, borderRadius: '50%', background: chip.color }} />
      {chip.texto}
    </span>
  );
}

export function PrecioYCosto({ c, price, setPrice, umbrales }) {
  const chip = c.costoUnidad > 0 && c.precio > 0 ? chipSemaforo(c.precio, c.costoUnidad, umbrales) : null;
  return (
    <div>
      <div style={{ display: 'grid', gridTemplateColumns: 'repeat(auto-fit, minmax(220px, 1fr))', gap: 14 }}>
        <div data-testid="receta-precio">
          <CostField label="Precio de venta (por unidad)" val={price} set={setPrice} />
          {c.precio > 0 && c.porciones > 1 ? (
            <div data-testid="receta-porcion" style={{ color: 'var(--accent)', fontSize: 13, fontWeight: 700, marginTop: 8 }}>
              {`= ${usd(c.porPorcion)} por porción (${c.porciones} personas)`}
            </div>
          ) : null}
        </div>
        <div data-testid="receta-costos" style={{ background: 'var(--surface2)', border: '1px solid var(--line)', borderRadius: 12,
          padding: '10px 14px' }}>
          <div style={{ fontSize: 11.5, color: 'var(--text3)', fontWeight: 700, textTransform: 'uppercase', marginBottom: 6 }}>
            Costo por unidad
          </div>
          <Fila id="costo-ingredientes" nombre="Ingredientes" valor={dinero(c.ingredientes)} />
          {c.manoObra > 0 ? <Fila id="costo-mano-obra" nombre="Mano de obra" valor={dinero(c.manoObra)} /> : null}
          {c.insumos > 0 ? <Fila id="costo-insumos" nombre="Insumos" valor={dinero(c.insumos)} /> : null}
          <div style={{ borderTop: '1px solid var(--line)', margin: '5px 0' }} />
          <Fila id="costo-total" nombre="Total" valor={dinero(c.costoUnidad)} fuerte />
          {c.precio > 0 ? (
            <Fila id="costo-ganancia" nombre="Ganancia" valor={dinero(c.margen)} color={c.margen >= 0 ? VERDE : ROJO} fuerte />
          ) : null}
        </div>
      </div>
      {c.costoUnidad > 0 ? (
        <div data-testid="receta-sugerir" style={{ display: 'flex', alignItems: 'center', gap: 8, flexWrap: 'wrap', marginTop: 14 }}>
          <span style={{ fontSize: 12.5, color: 'var(--text3)', fontWeight: 700 }}>Sugerir precio:</span>
          {sugerencias(c.costoUnidad).map((s) => (
            <button key={s.factor} type="button" className="btn-secondary" data-testid="receta-sugerencia"
              onClick={() => setPrice(s.precio)} style={{ padding: '6px 10px', fontSize: 12.5 }}>
              {s.texto}
            </button>
          ))}
          {chip ? <Semaforo chip={chip} /> : null}
        </div>
      ) : null}
    </div>
  );
}
