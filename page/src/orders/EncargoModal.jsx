// Registering a new order: customer, an optional recipe that brings price and cost, what
// was ordered, when to deliver, the agreed price and estimated cost, and a first deposit.
import { ROJO, VERDE, tono } from '../kit/tonos.js';
import { useId, useState } from 'react';
import { Modal, useSinGuardar } from '../kit/Modal.jsx';
import { CostField } from '../kit/CostField.jsx';
import { textoCampo } from '../kit/campos.js';
import { CampoHora } from '../kit/CampoHora.jsx';
import { campoLista, inp, lab } from '../kit/fieldStyles.js';
import { alCentavo, fmt, usd } from '../kit/format.js';
import { PayPick } from '../pay/PayPick.jsx';
import {
  cambiosDeForm, crearEncargo, formDeEncargo, formInicial, leerForm, opcionReceta, productosConReceta, vincularReceta,
} from './encargoForm.js';
import { errorEdicion } from './encargos.js';

const SIN_RECETA = '— Encargo personalizado (sin receta) —';
const dos = { display: 'grid', gridTemplateColumns: 'repeat(auto-fit, minmax(180px, 1fr))', gap: 12 };
const tres = { display: 'grid', gridTemplateColumns: 'repeat(auto-fit, minmax(140px, 1fr))', gap: 12 };
const bloque = { marginTop: 14 };

function Campo({ label, children }) {
  const id = useId();
  return (
    <div>
      <label htmlFor={id} style={lab}>{label}</label>
      {children(id)}
    </div>
  );
}

/**
 * The new-order dialog; with `editando` (a stored order) the same fields to change it, without
 * the recipe link and the first deposit, its price never below what was already paid.
 */
export function EncargoModal({ productos, ings, onClose, onRegistrar, editando = null, onGuardar }) {
  const [f, setF] = useState(() => (editando ? formDeEncargo(editando) : formInicial(new Date())));
  const sinGuardar = useSinGuardar(f);
  const cambiar = (campo) => (v) => setF((x) => ({ ...x, [campo]: v }));
  const alEscribir = (campo) => (ev) => cambiar(campo)(ev.target.value);
  const recetas = productosConReceta(productos);
  const v = leerForm(f);

  const elegirReceta = (id) => {
    const p = recetas.find((x) => String(x.id) === id) ?? null;
    setF((x) => vincularReceta(x, p, ings));
  };
  const error = editando && v.valido ? errorEdicion(editando, v.precio) : null;
  const listo = v.valido && error === null;
  const registrar = () => {
    if (!listo) return;
    if (editando) onGuardar(cambiosDeForm(f));
    else onRegistrar(crearEncargo(f, productos, Date.now()), v.abono, f.metodo);
  };

  const footer = (
    <>
      <div style={{ flex: 1 }} />
      <button type="button" className="btn-secondary" data-testid="encargo-cancelar" onClick={onClose}>
        Cancelar
      </button>
      <button type="button" className={`btn-primary${listo ? ' ph' : ''}`} data-testid="encargo-registrar" disabled={!listo}
        onClick={registrar}>
        {editando ? 'Guardar cambios' : 'Registrar encargo'}
      </button>
    </>
  );

  return (
    <Modal title={editando ? '✏️ Editar encargo' : '🎂 Nuevo encargo'} onClose={onClose} sinGuardar={sinGuardar} footer={footer} max={560}>
      <div data-testid="encargo-modal">
        <div style={dos}>
          <Campo label="Cliente">
            {(id) => (
              <input id={id} data-testid="encargo-cliente-campo" autoFocus placeholder="Ej: María Fernanda Rojas" value={f.cliente}
                onChange={alEscribir('cliente')} style={inp} />
            )}
          </Campo>
          <Campo label="Teléfono (opcional)">
            {(id) => (
              <input id={id} data-testid="encargo-tel" type="tel" placeholder="0414-5551234" value={f.tel}
                onChange={alEscribir('tel')} style={inp} />
            )}
          </Campo>
        </div>

        {editando ? null : (
        <div style={bloque}>
          <Campo label="Basado en una receta tuya (opcional — trae precio y costo)">
            {(id) => (
              <select id={id} data-testid="encargo-receta" value={f.productoId} onChange={(ev) => elegirReceta(ev.target.value)}
                style={campoLista}>
                <option value="">{SIN_RECETA}</option>
                {recetas.map((p, k) => (
                  <option key={`${k}-${String(p.id)}`} value={String(p.id)}>{opcionReceta(p)}</option>
                ))}
              </select>
            )}
          </Campo>
        </div>
        )}

        <div style={bloque}>
          <Campo label="¿Qué pidió? (descripción)">
            {(id) => (
              <textarea id={id} data-testid="encargo-desc-campo" rows={2} value={f.desc} onChange={alEscribir('desc')}
                placeholder="Ej: Torta de chocolate de 2kg, decoración de unicornio y el mensaje “Feliz cumpleaños Valentina”"
                style={{ ...inp, resize: 'vertical' }} />
            )}
          </Campo>
        </div>

        <div style={{ ...tres, ...bloque }}>
          <Campo label="Fecha de entrega">
            {(id) => <input id={id} data-testid="encargo-fecha" type="date" value={f.fecha} onChange={alEscribir('fecha')} style={inp} />}
          </Campo>
          <Campo label="Hora de entrega">
            {(id) => <CampoHora id={id} data-testid="encargo-hora" value={f.hora} onChange={alEscribir('hora')} style={inp} />}
          </Campo>
          <Campo label="Porciones (personas)">
            {(id) => (
              <input id={id} data-testid="encargo-porciones" type="text" inputMode="numeric" autoComplete="off" placeholder="Ej: 20" value={f.porciones}
                onChange={alEscribir('porciones')} style={inp} />
            )}
          </Campo>
        </div>

        <div style={{ ...dos, ...bloque }}>
          <div data-testid="encargo-precio">
            <CostField label="Precio acordado" val={f.precio} set={cambiar('precio')} />
            {v.porPorcion !== null ? (
              <div data-testid="encargo-por-porcion" style={{ color: 'var(--accent)', fontSize: 12.5, marginTop: 5 }}>
                {`${usd(v.porPorcion)} por porción`}
              </div>
            ) : null}
          </div>
          <div data-testid="encargo-costo">
            <CostField label="Costo estimado" val={f.costo} set={cambiar('costo')} />
          </div>
        </div>

        {v.ganancia !== null ? (
          <div data-testid="encargo-ganancia" style={{ color: tono(alCentavo(v.ganancia) < 0 ? ROJO : VERDE), fontWeight: 700, fontSize: 13.5, marginTop: 10 }}>
            {`Ganancia estimada: ${usd(v.ganancia)}`}
          </div>
        ) : null}

        {error ? (
          <div data-testid="encargo-error" style={{ color: tono(ROJO), fontWeight: 600, fontSize: 13, marginTop: 10 }}>{error}</div>
        ) : null}

        {editando ? null : (
        <div style={{ borderTop: '1px solid var(--line)', marginTop: 16, paddingTop: 14 }}>
          <div style={{ ...lab, marginBottom: 10 }}>Abono inicial (opcional — lo que paga hoy)</div>
          <div style={{ display: 'flex', gap: 10, alignItems: 'flex-end' }}>
            <div data-testid="encargo-abono" style={{ flex: 1 }}>
              <CostField label="Monto" val={f.abono} set={cambiar('abono')} />
            </div>
            {v.mitadPrecio !== null ? (
              <button type="button" className="btn-secondary" data-testid="encargo-mitad"
                onClick={() => cambiar('abono')(textoCampo(v.mitadPrecio))}>
                {`50% (${usd(v.mitadPrecio)})`}
              </button>
            ) : null}
          </div>
          {v.abono > 0 ? (
            <>
              <div style={{ ...lab, marginTop: 12 }}>Pagó con</div>
              <PayPick data-testid="encargo-metodo" value={f.metodo} onChange={cambiar('metodo')} />
            </>
          ) : null}
        </div>
        )}
      </div>
    </Modal>
  );
}
