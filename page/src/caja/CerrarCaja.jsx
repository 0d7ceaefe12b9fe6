// "Cerrar caja", counted blind: the cashier types the cash in the drawer in dollars and in
// bolívares before anything expected is shown; then the shift's report, stored with the shift,
// with "🖨️ Imprimir turno". "Cambiar cajero" closes the same way and then opens the next shift.
import { useState } from 'react';
import { Modal } from '../kit/Modal.jsx';
import { tono } from '../kit/tonos.js';
import { BS, USD } from '../pay/pay.js';
import { leerMonto } from './leerMonto.js';
import { CampoCaja } from './CampoCaja.jsx';
import { InformeTurno } from './InformeTurno.jsx';
import { atiendeTxt, avisoOtroDia } from './turnos.js';

/**
 * `onCerrar(contado)` closes the shift and answers the closed shift as stored; `cambiar` says
 * the next shift opens after ("Abrir el siguiente turno"), with `onSiguiente(contado)`.
 */
export function CerrarCaja({ turno, onCerrar, onImprimir, onClose, cambiar = false, onSiguiente = () => {} }) {
  const [usd, setUsd] = useState('');
  const [bs, setBs] = useState('');
  const [errores, setErrores] = useState({});
  const [cerrado, setCerrado] = useState(null);
  const ahora = Date.now();
  const aviso = cerrado ? null : avisoOtroDia(turno, ahora);

  const contar = () => {
    const cUsd = leerMonto(usd);
    const cBs = leerMonto(bs);
    setErrores({ usd: cUsd.error ?? null, bs: cBs.error ?? null });
    if (cUsd.error || cBs.error) return;
    setCerrado(onCerrar({ [USD]: cUsd.valor, [BS]: cBs.valor }));
  };

  const footer = cerrado ? (
    <>
      <button type="button" className="btn-secondary" data-testid="imprimir-turno" onClick={() => onImprimir(cerrado)}>
        🖨️ Imprimir turno
      </button>
      <div style={{ flex: 1 }} />
      {cambiar ? (
        <button type="button" className="btn-primary ph" data-testid="turno-siguiente" onClick={() => onSiguiente(cerrado.contado)}>
          Abrir el siguiente turno
        </button>
      ) : (
        <button type="button" className="btn-primary ph" data-testid="turno-listo" onClick={onClose}>Listo</button>
      )}
    </>
  ) : (
    <>
      <div style={{ flex: 1 }} />
      <button type="button" className="btn-secondary" data-testid="cerrar-cancelar" onClick={onClose}>Cancelar</button>
      <button type="button" className="btn-primary ph" data-testid="cerrar-contar" onClick={contar}>Cerrar caja</button>
    </>
  );

  return (
    <Modal title={cerrado ? 'Turno cerrado ✓' : cambiar ? 'Cambiar cajero' : 'Cerrar caja'} sub={cerrado ? null : atiendeTxt(turno, ahora)}
      onClose={onClose} footer={footer} max={cerrado ? 620 : 440}>
      {cerrado ? (
        <InformeTurno turno={cerrado} />
      ) : (
        <div data-testid="cerrar-caja">
          {aviso ? (
            <div data-testid="cerrar-aviso" style={{ color: tono('#F5A623'), fontSize: 13, fontWeight: 600, marginBottom: 10 }}>{aviso}</div>
          ) : null}
          <p style={{ color: 'var(--text2)', fontSize: 13.5, margin: '0 0 12px' }}>
            Cuenta el efectivo que hay en la caja y escríbelo. Lo que debería haber se muestra después.
          </p>
          <div style={{ fontSize: 11.5, color: 'var(--text3)', fontWeight: 700, textTransform: 'uppercase', letterSpacing: 0.3, marginBottom: 6 }}>
            Efectivo contado
          </div>
          <div style={{ display: 'flex', gap: 12, flexWrap: 'wrap' }}>
            <CampoCaja label="Dólares" moneda={USD} valor={usd} set={setUsd} error={errores.usd} testid="contado-usd" onEnter={contar} />
            <CampoCaja label="Bolívares" moneda={BS} valor={bs} set={setBs} error={errores.bs} testid="contado-bs" onEnter={contar} />
          </div>
        </div>
      )}
    </Modal>
  );
}
