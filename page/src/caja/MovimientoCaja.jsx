// "💵 Entrada / salida de efectivo" during a shift: in or out, the amount in dollars or in
// bolívares, and the reason (one of the usual ones, or typed).
import { useState } from 'react';
import { Modal } from '../kit/Modal.jsx';
import { chip, inp, lab } from '../kit/fieldStyles.js';
import { AvisoCampo } from '../kit/CostField.jsx';
import { BS, USD } from '../pay/pay.js';
import { leerMonto } from './leerMonto.js';
import { CampoCaja } from './CampoCaja.jsx';
import { ENTRADA, SALIDA, MOTIVOS, errorMotivo } from './movimientos.js';

const OTRO = '';

export function MovimientoCaja({ onGuardar, onClose }) {
  const [tipo, setTipo] = useState(SALIDA);
  const [moneda, setMoneda] = useState(USD);
  const [monto, setMonto] = useState('');
  const [elegido, setElegido] = useState(MOTIVOS[0]);
  const [escrito, setEscrito] = useState('');
  const [errores, setErrores] = useState({});
  const motivo = elegido === OTRO ? escrito : elegido;

  const guardar = () => {
    const m = leerMonto(monto, { mayorQueCero: true });
    const e = { monto: m.error ?? null, motivo: errorMotivo(motivo) };
    setErrores(e);
    if (e.monto || e.motivo) return;
    onGuardar({ tipo, moneda, monto: m.valor, motivo });
  };

  const grupo = (opciones, valor, set, testid) => (
    <div style={{ display: 'flex', gap: 8, flexWrap: 'wrap' }}>
      {opciones.map(([v, txt]) => (
        <button key={v} type="button" data-testid={`${testid}-${v || 'otro'}`} aria-pressed={valor === v} onClick={() => set(v)} style={chip(valor === v)}>
          {txt}
        </button>
      ))}
    </div>
  );

  const footer = (
    <>
      <div style={{ flex: 1 }} />
      <button type="button" className="btn-secondary" data-testid="mov-cancelar" onClick={onClose}>Cancelar</button>
      <button type="button" className="btn-primary ph" data-testid="mov-guardar" onClick={guardar}>
        {tipo === ENTRADA ? 'Registrar entrada' : 'Registrar salida'}
      </button>
    </>
  );

  return (
    <Modal title="💵 Entrada / salida de efectivo" sub="Dinero que entra o sale de la caja sin ser una venta." onClose={onClose} footer={footer} max={460}>
      <div data-testid="movimiento-caja">
        {grupo([[ENTRADA, '⬇️ Entrada'], [SALIDA, '⬆️ Salida']], tipo, setTipo, 'mov-tipo')}
        <div style={{ ...lab, marginTop: 14 }}>Moneda</div>
        {grupo([[USD, 'Dólares ($)'], [BS, 'Bolívares (Bs)']], moneda, setMoneda, 'mov-moneda')}
        <div style={{ marginTop: 14 }}>
          <CampoCaja label="Monto" moneda={moneda} valor={monto} set={setMonto} error={errores.monto} testid="mov-monto" onEnter={guardar} />
        </div>
        <div style={{ ...lab, marginTop: 14 }}>Motivo</div>
        {grupo([...MOTIVOS.map((m) => [m, m]), [OTRO, 'Otro…']], elegido, setElegido, 'mov-motivo')}
        {elegido === OTRO ? (
          <input data-testid="mov-motivo-texto" aria-label="Motivo" type="text" maxLength={80} value={escrito} placeholder="Escribe el motivo"
            onChange={(e) => setEscrito(e.target.value)} style={{ ...inp, marginTop: 8 }} />
        ) : null}
        {errores.motivo ? <AvisoCampo>{errores.motivo}</AvisoCampo> : null}
      </div>
    </Modal>
  );
}
