// The recipe of the product editor: one row per line (ingredient, quantity, remove) and
// the buttons that add a line or a new ingredient to the pantry.
import { campoLista, inp, lab } from '../kit/fieldStyles.js';
import { emojiIng, nombreDe, unidadDe } from './leer.js';
import { costoIngTxt } from './ingTextos.js';
import { lineaReceta } from './recetaForm.js';
import { botonAgregar, botonQuitar } from './estilos.js';

function FilaLinea({ linea, ings, onCambiar, onQuitar }) {
  const k = ings.findIndex((x) => x.id === linea.i);
  const ing = k >= 0 ? ings[k] : null;
  return (
    // On a narrow window the ingredient takes a whole row and its quantity goes under it.
    <div data-testid="receta-linea" style={{ display: 'flex', flexWrap: 'wrap', gap: 8, marginBottom: 8 }}>
      <select
        data-testid="receta-linea-ing"
        aria-label="Ingrediente"
        value={k >= 0 ? String(k) : ''}
        onChange={(e) => {
          const elegido = ings[Number(e.target.value)];
          if (elegido) onCambiar({ ...linea, i: elegido.id });
        }}
        style={{ ...campoLista, flex: '1 1 220px', minWidth: 0 }}
      >
        {k < 0 ? <option value="">⚠️ Ingrediente eliminado</option> : null}
        {ings.map((x, j) => (
          <option key={`${j}-${String(x.id)}`} value={String(j)}>
            {`${emojiIng(x)} ${nombreDe(x)} · ${costoIngTxt(x, '/')}`}
          </option>
        ))}
      </select>
      <div style={{ position: 'relative', flex: '1 0 110px', maxWidth: 140 }}>
        <input
          data-testid="receta-linea-q"
          aria-label={ing ? `Cantidad (${unidadDe(ing)})` : 'Cantidad'}
          inputMode="decimal"
          autoComplete="off"
          placeholder="cant."
          value={linea.q}
          onChange={(e) => onCambiar({ ...linea, q: e.target.value })}
          style={{ ...inp, textAlign: 'right', paddingRight: ing ? 44 : 12 }}
        />
        {ing ? (
          <span style={{ position: 'absolute', right: 10, top: '50%', transform: 'translateY(-50%)', color: 'var(--text3)',
            fontSize: 12, pointerEvents: 'none' }}>
            {unidadDe(ing)}
          </span>
        ) : null}
      </div>
      <button type="button" aria-label="Quitar" onClick={onQuitar} style={botonQuitar}>×</button>
    </div>
  );
}

export function RecetaLineas({ lineas, setLineas, ings, onNuevoIng }) {
  const cambiar = (linea) => setLineas((ls) => ls.map((l) => (l.k === linea.k ? linea : l)));
  const quitar = (k) => setLineas((ls) => ls.filter((l) => l.k !== k));
  const agregar = () => {
    if (ings.length > 0) setLineas((ls) => [...ls, lineaReceta(ings[0].id)]);
  };
  return (
    <div>
      <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', gap: 10, marginBottom: 10 }}>
        <span style={{ ...lab, marginBottom: 0 }}>Receta (lo que usas al hacerla una vez) — opcional</span>
        <button type="button" className="btn-secondary" data-testid="receta-nuevo-ing" onClick={onNuevoIng}
          style={{ padding: '6px 10px', fontSize: 12, flexShrink: 0 }}>
          ＋ Nuevo ingrediente
        </button>
      </div>
      {lineas.map((l) => (
        <FilaLinea key={l.k} linea={l} ings={ings} onCambiar={cambiar} onQuitar={() => quitar(l.k)} />
      ))}
      <button
        type="button"
        data-testid="receta-agregar"
        disabled={ings.length === 0}
        onClick={agregar}
        style={{ ...botonAgregar, ...(ings.length === 0 ? { color: 'var(--text4)', cursor: 'not-allowed' } : null) }}
      >
        ＋ Agregar ingrediente a la receta
      </button>
    </div>
  );
}
