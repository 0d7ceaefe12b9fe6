// Restocking an ingredient as a purchase: how much was bought and what was paid; the stock
// rises, the cost per unit becomes the purchase's, and the money may enter the expenses.
import { useState } from 'react';
import { Modal, useSinGuardar } from '../kit/Modal.jsx';
import { CostField } from '../kit/CostField.jsx';
import { Toggle } from '../kit/Toggle.jsx';
import { lab } from '../kit/fieldStyles.js';
import { usd } from '../kit/format.js';
import { eleccion } from '../kit/fieldStyles.js';
import { PayPick } from '../pay/PayPick.jsx';
import { METODO_2 } from '../pay/pay.js';
import { nombreDe, unidadDe } from './leer.js';
import { PAGO_TOTAL, PAGO_UNIDAD, compraInicial, leerCompra, resumenCompra } from './compra.js';

const boton = (elegido) => eleccion(elegido);

export function CompraModal({ ing, onClose, onComprar }) {
  const [f, setF] = useState(compraInicial);
  const [method, setMethod] = useState(METODO_2);
  const sinGuardar = useSinGuardar(f, method);
  const cambiar = (k) => (v) => setF((x) => ({ ...x, [k]: v }));
  const u = unidadDe(ing);
  const c = leerCompra(f);

  const footer = (
    <>
      <div style={{ flex: 1 }} />
      <button type="button" className="btn-secondary" onClick={onClose}>Cancelar</button>
      <button type="button" className={`btn-primary${c.valida ? ' ph' : ''}`} data-testid="compra-registrar" disabled={!c.valida}
        onClick={() => c.valida && onComprar(c, f.gasto ? method : null)}>
        Registrar compra
      </button>
    </>
  );

  return (
    <Modal title={`➕ Compra · ${nombreDe(ing)}`} onClose={onClose} sinGuardar={sinGuardar} footer={footer} max={460}>
      <div data-testid="compra-modal" style={{ display: 'grid', gap: 14 }}>
        <CostField label={`Cantidad comprada (${u})`} pre="" val={f.cantidad} set={cambiar('cantidad')} />
        <div>
          <div style={lab}>Lo que pagaste</div>
          <div style={{ display: 'flex', gap: 6, marginBottom: 8 }}>
            <button type="button" data-testid="compra-total" aria-pressed={f.modo === PAGO_TOTAL} style={boton(f.modo === PAGO_TOTAL)}
              onClick={() => cambiar('modo')(PAGO_TOTAL)}>
              En total
            </button>
            <button type="button" data-testid="compra-unidad" aria-pressed={f.modo === PAGO_UNIDAD} style={boton(f.modo === PAGO_UNIDAD)}
              onClick={() => cambiar('modo')(PAGO_UNIDAD)}>
              {`Por ${u}`}
            </button>
          </div>
          <CostField label={f.modo === PAGO_UNIDAD ? `Costo por ${u}` : 'Total pagado'} val={f.pago} set={cambiar('pago')} />
        </div>
        {c.valida ? (
          <div data-testid="compra-resumen" style={{ fontSize: 13, color: 'var(--text2)', display: 'grid', gap: 3 }}>
            {resumenCompra(ing, c).map((t) => <div key={t}>{t}</div>)}
            <div>{`Total de la compra: ${usd(c.total)}`}</div>
          </div>
        ) : null}
        <div style={{ display: 'flex', alignItems: 'center', gap: 10 }}>
          <Toggle label="Registrar como gasto" on={f.gasto} onClick={() => cambiar('gasto')(!f.gasto)} />
          <span style={{ fontSize: 13.5, fontWeight: 600 }}>Registrar como gasto</span>
        </div>
        {f.gasto ? (
          <div>
            <div style={lab}>Pagó con</div>
            <PayPick data-testid="compra-metodo" value={method} onChange={setMethod} />
          </div>
        ) : null}
      </div>
    </Modal>
  );
}
