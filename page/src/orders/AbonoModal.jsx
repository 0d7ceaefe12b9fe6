// Taking a deposit on an order: the amount (the whole balance to start, "Todo" or "Mitad"),
// its value in bolívars, and how it was paid. The amount is cut to the balance due.
import { useState } from 'react';
import { Modal, useSinGuardar } from '../kit/Modal.jsx';
import { CostField } from '../kit/CostField.jsx';
import { fmt, numero, bs, usd } from '../kit/format.js';
import { texto } from '../readers/leer.js';
import { PayPick } from '../pay/PayPick.jsx';
import { METODO_2 } from '../pay/pay.js';
import { lab } from '../kit/fieldStyles.js';
import { mitad, restaDe } from './encargos.js';
import { numCampo, textoCampo } from '../kit/campos.js';

export function AbonoModal({ encargo, bcv, onClose, onRegistrar }) {
  // The balance due when the dialog opened.
  const [resta] = useState(() => restaDe(encargo));
  const [valor, setValor] = useState(() => textoCampo(resta));
  const [metodo, setMetodo] = useState(METODO_2);
  const sinGuardar = useSinGuardar(valor, metodo);
  const monto = Math.min(Math.max(0, numCampo(valor)), resta);

  const footer = (
    <>
      <div style={{ flex: 1 }} />
      <button type="button" className="btn-secondary" data-testid="abono-cancelar" onClick={onClose}>
        Cancelar
      </button>
      <button type="button" className={`btn-primary${monto > 0 ? ' ph' : ''}`} data-testid="abono-registrar" disabled={!(monto > 0)}
        onClick={() => monto > 0 && onRegistrar(monto, metodo)}>
        {`Registrar ${usd(monto)}`}
      </button>
    </>
  );

  return (
    <Modal
      sinGuardar={sinGuardar}
      title={`💵 Abonar · ${texto(encargo.cliente)}`}
      sub={`${texto(encargo.desc)} · Resta ${usd(resta)} (${bs(resta * bcv)})`}
      onClose={onClose}
      footer={footer}
      max={440}
    >
      <div data-testid="abono-modal">
        <div style={{ display: 'flex', gap: 8, alignItems: 'flex-end' }}>
          <div data-testid="abono-monto" style={{ flex: 1 }}>
            <CostField label="Monto del abono" val={valor} set={setValor} />
          </div>
          <button type="button" className="btn-secondary" data-testid="abono-todo" onClick={() => setValor(textoCampo(resta))}>
            {`Todo (${usd(resta)})`}
          </button>
          <button type="button" className="btn-secondary" data-testid="abono-mitad" onClick={() => setValor(textoCampo(mitad(resta)))}>
            Mitad
          </button>
        </div>
        {monto > 0 ? (
          <div data-testid="abono-bs" style={{ fontSize: 12.5, color: 'var(--text3)', marginTop: 8 }}>
            {`${bs(monto * bcv)} a la tasa del día. Este cobro entra a la caja de hoy.`}
          </div>
        ) : null}
        <div style={{ ...lab, marginTop: 16 }}>Pagó con</div>
        <PayPick data-testid="abono-metodo" value={metodo} onChange={setMetodo} />
      </div>
    </Modal>
  );
}
