// Production of batches: how many times to make the recipe, what will leave the pantry,
// and the button that makes it.
import { tono } from '../kit/tonos.js';
import { useState } from 'react';
import { Modal, useSinGuardar } from '../kit/Modal.jsx';
import { fmtCant } from '../kit/format.js';
import { nombreDe, leerIngs } from './leer.js';
import { rindeDe, tandasPosibles } from './costos.js';
import { cuentaEnUso, lineasProducir } from './producir.js';
import { ROJO } from './estilos.js';

const paso = {
  width: 46,
  height: 46,
  borderRadius: 12,
  border: '1px solid var(--line)',
  background: 'var(--surface2)',
  color: 'var(--text)',
  fontSize: 22,
  fontWeight: 800,
  cursor: 'pointer',
};

export function ProducirModal({ producto, ings, onClose, onProducir }) {
  const [cuenta, setCuenta] = useState(1);
  const sinGuardar = useSinGuardar(cuenta);
  const pantry = leerIngs(ings);
  const max = tandasPosibles(producto, pantry);
  const n = cuentaEnUso(cuenta, max);
  const r = rindeDe(producto);
  const filas = lineasProducir(producto, pantry, n);

  const footer = (
    <>
      <div style={{ flex: 1 }} />
      <button type="button" className="btn-secondary" data-testid="producir-cancelar" onClick={onClose}>
        Cancelar
      </button>
      <button type="button" className="btn-primary ph" data-testid="producir-confirmar" onClick={() => onProducir(n)}>
        {`Producir +${r * n} und`}
      </button>
    </>
  );

  return (
    <Modal
      sinGuardar={sinGuardar}
      title={`🍞 Producir: ${nombreDe(producto)}`}
      sub={`Cada vez que la haces ${r === 1 ? 'sale 1 unidad' : `salen ${r} unidades`} y se descuentan los ingredientes.`}
      onClose={onClose}
      footer={footer}
      max={420}
    >
      <div data-testid="producir-modal">
        <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'center', gap: 22, margin: '8px 0 18px' }}>
          <button type="button" aria-label="Menos" data-testid="producir-menos" style={paso}
            onClick={() => setCuenta(Math.max(1, n - 1))}>
            −
          </button>
          <div style={{ textAlign: 'center', minWidth: 90 }}>
            <div data-testid="producir-cuenta" style={{ fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 30, lineHeight: 1.1 }}>
              {n}
            </div>
            <div style={{ color: 'var(--text3)', fontSize: 12.5 }}>{`veces · máx ${max}`}</div>
          </div>
          <button type="button" aria-label="Más" data-testid="producir-mas" style={paso}
            onClick={() => setCuenta(Math.min(max, n + 1))}>
            +
          </button>
        </div>
        <div style={{ fontSize: 11.5, color: 'var(--text3)', fontWeight: 700, textTransform: 'uppercase', marginBottom: 8 }}>
          Se descontará:
        </div>
        {filas.map((fila) => (
          <div key={String(fila.i)} data-testid="producir-fila"
            style={{ display: 'flex', justifyContent: 'space-between', gap: 10, padding: '6px 0', borderBottom: '1px solid var(--line)',
              fontSize: 13.5 }}>
            <span>{`${fila.emoji} ${fila.nombre}`}</span>
            <span data-falta={fila.falta} style={{ color: tono(fila.falta ? ROJO : 'var(--text3)'), whiteSpace: 'nowrap' }}>
              {`${[fmtCant(fila.toma), fila.unidad].filter(Boolean).join(' ')} (hay ${fmtCant(fila.hay)})`}
            </span>
          </div>
        ))}
      </div>
    </Modal>
  );
}
