// The product editor: name, icon and photo, category, recipe, yield, portions, stock,
// labour and supplies, price, with the cost per unit worked out live on every keystroke.
import { useState } from 'react';
import { Modal, useSinGuardar } from '../kit/Modal.jsx';
import { CostField } from '../kit/CostField.jsx';
import { inp, lab } from '../kit/fieldStyles.js';
import { IngModal } from './IngModal.jsx';
import { BotonIcono, IconoGrid, BotonesFoto, useGridIconos } from './FotoProducto.jsx';
import { RecetaLineas } from './RecetaLineas.jsx';
import { InsumosLineas } from './InsumosLineas.jsx';
import { PrecioYCosto } from './PrecioYCosto.jsx';
import { formReceta, cifrasReceta, puedeGuardarReceta, registroReceta, esNuevo, avisoCosto } from './recetaForm.js';
import { leerIngs } from './leer.js';
import { guardarEn } from '../readers/leer.js';
import { leerUmbrales } from './umbrales.js';
import { CATS } from './vocab.js';
import { chip, separador } from './estilos.js';

const ayuda = { color: 'var(--text3)', fontSize: 12.5, lineHeight: 1.5, margin: '8px 0 0' };

function CampoNumero({ id, label, val, set }) {
  return (
    <div style={{ flex: 1, minWidth: 120 }}>
      <label style={lab} htmlFor={id}>{label}</label>
      <input id={id} data-testid={id} type="text" inputMode="numeric" autoComplete="off" value={val} onChange={(e) => set(e.target.value)}
        style={inp} />
    </div>
  );
}

export function RecetaModal({ editando, ings, setIngs, onSave, onClose, onDelete }) {
  const [f, setF] = useState(() => formReceta(editando));
  const sinGuardar = useSinGuardar(f);
  const [umbrales] = useState(leerUmbrales);
  const [gridAbierta, alternarGrid, cerrarGrid] = useGridIconos();
  const [nuevoIng, setNuevoIng] = useState(false);
  const pantry = leerIngs(ings);
  const c = cifrasReceta(f, pantry);
  const listo = puedeGuardarReceta(f);

  const campo = (nombre) => (v) => setF((x) => ({ ...x, [nombre]: v }));
  // For the line lists: an updater over the current lines.
  const lista = (nombre) => (fn) => setF((x) => ({ ...x, [nombre]: fn(x[nombre]) }));

  const guardarIng = (rec) => {
    // Into the pantry at once: it stays even when this product edit is cancelled.
    setIngs((prev) => guardarEn(leerIngs(prev), rec));
    setNuevoIng(false);
  };

  const footer = (
    <>
      {onDelete ? (
        <button type="button" className="btn-danger" data-testid="receta-eliminar" onClick={onDelete}>
          🗑️ Eliminar
        </button>
      ) : null}
      <div style={{ flex: 1 }} />
      <button type="button" className="btn-secondary" data-testid="receta-cancelar" onClick={onClose}>
        Cancelar
      </button>
      <button
        type="button"
        className={listo ? 'btn-primary ph' : 'btn-primary'}
        data-testid="receta-guardar"
        disabled={!listo}
        onClick={() => onSave(registroReceta(f, editando, Date.now()))}
      >
        Guardar
      </button>
    </>
  );

  return (
    <Modal title={esNuevo(editando) ? 'Nuevo producto' : 'Editar producto'} onClose={onClose} sinGuardar={sinGuardar} footer={footer} max={580}>
      <div data-testid="receta-modal">
        <div style={{ display: 'flex', gap: 12, alignItems: 'flex-end' }}>
          <BotonIcono emoji={f.emoji} img={f.img} onAlternar={alternarGrid} />
          <div style={{ flex: 1 }}>
            <label style={lab} htmlFor="receta-nombre">Nombre del producto</label>
            <input id="receta-nombre" data-testid="receta-nombre" autoFocus placeholder="Ej: Torta de chocolate (1kg)"
              value={f.name} onChange={(e) => campo('name')(e.target.value)} style={inp} />
          </div>
        </div>
        {gridAbierta ? (
          <IconoGrid
            emoji={f.emoji}
            onElegir={(e) => {
              campo('emoji')(e);
              cerrarGrid();
            }}
          />
        ) : null}
        <BotonesFoto img={f.img} setImg={campo('img')} />

        <span style={lab}>Categoría</span>
        <div style={{ display: 'flex', gap: 6, flexWrap: 'wrap' }}>
          {CATS.map((cat) => (
            <button key={cat} type="button" aria-pressed={f.cat === cat} onClick={() => campo('cat')(cat)} style={chip(f.cat === cat)}>
              {cat}
            </button>
          ))}
        </div>

        <div style={separador} />
        <RecetaLineas lineas={f.recipe} setLineas={lista('recipe')} ings={pantry} onNuevoIng={() => setNuevoIng(true)} />

        <div style={{ display: 'flex', gap: 10, marginTop: 16, flexWrap: 'wrap' }}>
          <CampoNumero id="receta-rinde" label="¿Cuántas te salen?" val={f.rinde} set={campo('rinde')} />
          <CampoNumero id="receta-porciones" label="¿Para cuántas personas?" val={f.porciones} set={campo('porciones')} />
          <CampoNumero id="receta-stock" label="Hay en vitrina" val={f.stock} set={campo('stock')} />
        </div>
        <p style={ayuda}>
          🍰 <b>¿Cuántas te salen?</b> — piezas que salen al hacer la receta una vez. Ej: 12 cupcakes, 16 brownies, o 1 torta.
        </p>
        <p style={{ ...ayuda, marginTop: 4 }}>
          🍽️ <b>¿Para cuántas personas?</b> — a cuántas alcanza <b>cada</b> pieza. Un cupcake: 1. Una torta grande: 12–20.
        </p>

        {!c.tieneReceta ? (
          <div data-testid="receta-costo-mano" style={{ maxWidth: 220, marginTop: 14 }}>
            <CostField label="Costo ingredientes por unidad" val={f.cost} set={campo('cost')} aviso={avisoCosto(f.cost)} />
          </div>
        ) : null}

        <div style={separador} />
        <InsumosLineas manoObra={f.manoObra} setManoObra={campo('manoObra')} extras={f.extras} setExtras={lista('extras')} />

        <div style={separador} />
        <PrecioYCosto c={c} price={f.price} setPrice={campo('price')} umbrales={umbrales} />
      </div>
      {nuevoIng ? <IngModal onSave={guardarIng} onClose={() => setNuevoIng(false)} /> : null}
    </Modal>
  );
}
