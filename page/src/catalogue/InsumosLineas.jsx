// Labour and the non-edible supplies of one unit, in the product editor.
import { AvisoCampo, CampoMonto, CostField } from '../kit/CostField.jsx';
import { inp, lab } from '../kit/fieldStyles.js';
import { avisoCosto, lineaInsumo } from './recetaForm.js';
import { botonAgregar, botonQuitar } from './estilos.js';

export function InsumosLineas({ manoObra, setManoObra, extras, setExtras }) {
  const cambiar = (k, campo, v) => setExtras((es) => es.map((e) => (e.k === k ? { ...e, [campo]: v } : e)));
  return (
    <div>
      <span style={lab}>Mano de obra e insumos (por unidad)</span>
      <div data-testid="receta-mano-obra">
        <CostField label="💪 Mano de obra / decoración" val={manoObra} set={setManoObra} aviso={avisoCosto(manoObra)} />
      </div>
      <div style={{ color: 'var(--text3)', fontSize: 12, margin: '6px 0 12px' }}>
        Lo que vale tu tiempo y trabajo por unidad. En tortas decoradas suele ser lo más importante.
      </div>
      {extras.map((e) => (
        <div key={e.k} style={{ marginBottom: 8 }}>
          <div data-testid="receta-insumo" style={{ display: 'flex', gap: 8, alignItems: 'flex-start' }}>
            <input
              data-testid="receta-insumo-nombre"
              aria-label="Insumo"
              placeholder="Ej: Caja, base de cartón, topper…"
              value={e.name}
              onChange={(ev) => cambiar(e.k, 'name', ev.target.value)}
              style={{ ...inp, flex: 1, minWidth: 0 }}
            />
            <CampoMonto testid="receta-insumo-costo" etiqueta="Costo del insumo" placeholder="0,00" derecha val={e.cost}
              set={(v) => cambiar(e.k, 'cost', v)} style={{ width: 110, flexShrink: 0 }} />
            <button type="button" aria-label="Quitar" onClick={() => setExtras((es) => es.filter((x) => x.k !== e.k))}
              style={botonQuitar}>
              ×
            </button>
          </div>
          {avisoCosto(e.cost) ? <AvisoCampo>{avisoCosto(e.cost)}</AvisoCampo> : null}
        </div>
      ))}
      <button type="button" data-testid="receta-agregar-insumo" onClick={() => setExtras((es) => [...es, lineaInsumo()])}
        style={botonAgregar}>
        ＋ Agregar insumo (caja, base, topper, velas…)
      </button>
    </div>
  );
}
