// The ingredient editor: icon, name, unit, stock, cost per unit and a cost calculator.
import { useState } from 'react';
import { Modal, useSinGuardar } from '../kit/Modal.jsx';
import { CampoMonto, CostField } from '../kit/CostField.jsx';
import { eleccionColores, inp, lab } from '../kit/fieldStyles.js';
import { formIng, calcularCosto, puedeGuardarIng, registroIng } from './ingForm.js';
import { UNIDADES, EMOJIS_ING } from './vocab.js';
import { esRegistro } from '../readers/leer.js';
import { chip } from './estilos.js';

const labChico = { ...lab, fontSize: 10 };

export function IngModal({ editando, onSave, onClose, onDelete }) {
  const [f, setF] = useState(() => formIng(editando));
  const [pagado, setPagado] = useState('');
  const [por, setPor] = useState('');
  const sinGuardar = useSinGuardar(f, pagado, por);
  const cambiar = (campo) => (v) => setF((x) => ({ ...x, [campo]: v }));
  const u = f.unit;
  const editandoConId = esRegistro(editando) && editando.id !== undefined && editando.id !== null && editando.id !== '';
  const listo = puedeGuardarIng(f);

  const calcular = () => {
    const costo = calcularCosto(pagado, por);
    if (costo !== null) cambiar('cost')(costo);
  };

  const footer = (
    <>
      {onDelete ? (
        <button type="button" className="btn-danger" data-testid="ing-eliminar" onClick={onDelete} title="Eliminar">
          🗑️
        </button>
      ) : null}
      <div style={{ flex: 1 }} />
      <button type="button" className="btn-secondary" data-testid="ing-cancelar" onClick={onClose}>
        Cancelar
      </button>
      <button
        type="button"
        className={listo ? 'btn-primary ph' : 'btn-primary'}
        data-testid="ing-guardar"
        disabled={!listo}
        onClick={() => onSave(registroIng(f, editando, Date.now()))}
      >
        Guardar
      </button>
    </>
  );

  return (
    <Modal title={editandoConId ? 'Editar ingrediente' : 'Nuevo ingrediente'} onClose={onClose} sinGuardar={sinGuardar} footer={footer} max={460}>
      <div data-testid="ing-modal">
        <div style={{ display: 'grid', gridTemplateColumns: 'repeat(4, 1fr)', gap: 8, marginBottom: 16 }}>
          {EMOJIS_ING.map((e) => (
            <button
              key={e}
              type="button"
              aria-pressed={f.emoji === e}
              onClick={() => cambiar('emoji')(e)}
              style={{
                height: 46,
                fontSize: 24,
                borderRadius: 11,
                ...eleccionColores(f.emoji === e),
                cursor: 'pointer',
              }}
            >
              {e}
            </button>
          ))}
        </div>

        <label style={lab} htmlFor="ing-nombre">Nombre</label>
        <input
          id="ing-nombre"
          data-testid="ing-nombre"
          autoFocus
          style={{ ...inp, marginBottom: 14 }}
          placeholder="Ej: Harina de trigo"
          value={f.name}
          onChange={(e) => cambiar('name')(e.target.value)}
        />

        <div style={{ display: 'flex', gap: 12, marginBottom: 14, flexWrap: 'wrap' }}>
          <div>
            <span style={lab}>Unidad de medida</span>
            <div style={{ display: 'flex', gap: 6 }}>
              {UNIDADES.map((x) => (
                <button
                  key={x}
                  type="button"
                  data-testid={`ing-unidad-${x}`}
                  aria-pressed={u === x}
                  onClick={() => cambiar('unit')(x)}
                  style={{ ...chip(u === x), borderRadius: 10, minWidth: 48, padding: '10px 12px' }}
                >
                  {x}
                </button>
              ))}
            </div>
          </div>
          <div style={{ flex: 1, minWidth: 140 }}>
            <label style={lab} htmlFor="ing-stock">{`Stock actual (${u})`}</label>
            <CampoMonto id="ing-stock" testid="ing-stock" pre="" val={f.stock} set={cambiar('stock')} />
          </div>
        </div>

        <div data-testid="ing-costo">
          <CostField label={`Costo por ${u}`} val={f.cost} set={cambiar('cost')} pre="$" />
        </div>

        <div style={{ border: '1px dashed var(--line)', borderRadius: 12, padding: 12, marginTop: 14 }}>
          <div style={{ fontSize: 12.5, color: 'var(--text2)', fontWeight: 700, marginBottom: 10 }}>
            {`🧮 ¿No sabes el costo por ${u}? Calcúlalo:`}
          </div>
          <div style={{ display: 'flex', gap: 8, alignItems: 'flex-end' }}>
            <div style={{ flex: 1 }}>
              <label style={labChico} htmlFor="ing-pagado">Pagué ($)</label>
              <CampoMonto id="ing-pagado" testid="ing-pagado" pre="" placeholder="3,50" val={pagado} set={setPagado} />
            </div>
            <div style={{ flex: 1 }}>
              <label style={labChico} htmlFor="ing-por">{`Por (${u})`}</label>
              <CampoMonto id="ing-por" testid="ing-por" pre="" placeholder="1000" val={por} set={setPor} />
            </div>
            <button type="button" className="btn-secondary" data-testid="ing-calcular" onClick={calcular}
              style={{ padding: '10px 16px' }}>
              =
            </button>
          </div>
        </div>
      </div>
    </Modal>
  );
}
