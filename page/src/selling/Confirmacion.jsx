// The confirmation of the sale just made, with its receipt to print and the way back.
import { Card } from '../kit/Card.jsx';
import { fmt, bs, usd } from '../kit/format.js';
import { lista, numero, texto } from '../readers/leer.js';
import { etiquetaVenta, nItemsTxt, pagoTxt } from './venta.js';
import { Tecla } from './Tecla.jsx';

export function Confirmacion({ venta, bcv, onImprimir, onNueva }) {
  const total = numero(venta.total);
  return (
    <div data-testid="venta-hecha" data-id={String(venta.id)} style={{ maxWidth: 460, margin: '10px auto 0', textAlign: 'center', animation: 'fadeUp .4s ease' }}>
      <div style={{ fontSize: 56 }}>✅</div>
      <div style={{ fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 24, marginTop: 4 }}>¡Venta registrada!</div>
      {/* Its number, given where it was stored. */}
      <div data-testid="venta-numero" style={{ color: 'var(--accent)', fontWeight: 800, fontSize: 15, minHeight: 20, marginTop: 2 }}>
        {etiquetaVenta(venta)}
      </div>
      <div data-testid="venta-resumen" style={{ color: 'var(--text2)', fontSize: 14, margin: '6px 0 16px' }}>
        {`${nItemsTxt(venta)} · `}
        <b>{`${usd(total)}`}</b>
        {` · ${pagoTxt(venta)}`}
      </div>
      <Card style={{ padding: 16, textAlign: 'left' }}>
        {lista(venta.items).map((it, k) => (
          <div key={k} data-testid="venta-item" style={{ display: 'flex', justifyContent: 'space-between', gap: 10, padding: '4px 0', fontSize: 13.5 }}>
            <span>{`${numero(it.qty)}× ${texto(it.name)}`}</span>
            <span style={{ whiteSpace: 'nowrap' }}>{`${usd(numero(it.price) * numero(it.qty))}`}</span>
          </div>
        ))}
        <div data-testid="venta-total" style={{ display: 'flex', justifyContent: 'space-between', gap: 10, fontWeight: 800, marginTop: 8,
          paddingTop: 8, borderTop: '1px solid var(--line)' }}>
          <span>Total</span>
          <span>{`${usd(total)} · ${bs(total * bcv)}`}</span>
        </div>
      </Card>
      <div style={{ display: 'flex', gap: 10, justifyContent: 'center', marginTop: 16 }}>
        <button type="button" className="btn-secondary" data-testid="imprimir-recibo" onClick={onImprimir}>
          🖨️ Imprimir recibo <Tecla style={{ marginLeft: 6 }}>P</Tecla>
        </button>
        <button type="button" className="btn-primary ph" data-testid="nueva-venta" onClick={onNueva}>
          Nueva venta
          <Tecla style={{ marginLeft: 8, background: 'rgba(11,16,24,.12)', borderColor: 'rgba(11,16,24,.25)', color: '#0B1018' }}>Enter</Tecla>
        </button>
      </div>
    </div>
  );
}
