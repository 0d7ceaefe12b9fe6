// The confirmation of the sale just made, with its receipt to print and the way back.
import { useEffect, useRef } from 'react';
import { Card } from '../kit/Card.jsx';
import { fmt, bs, usd } from '../kit/format.js';
import { lista, numero, texto } from '../readers/leer.js';
import { etiquetaVenta, nItemsTxt, pagoTxt } from './venta.js';
import { Tecla } from './Tecla.jsx';
import { desgloseVenta } from '../print/desglose.js';

const fila = { display: 'flex', justifyContent: 'space-between', gap: 10, padding: '4px 0', fontSize: 13.5 };

export function Confirmacion({ venta, bcv, onImprimir, onNueva }) {
  const d = desgloseVenta(venta);
  const nueva = useRef(null);
  // The keyboard goes on from the way back to the register: Enter there starts the next sale.
  useEffect(() => {
    nueva.current?.focus({ preventScroll: true });
  }, []);
  // What makes the total, as the receipt prints it: the lines, then what changed them.
  const cifras = [
    ...(numero(venta.descuento) > 0 || numero(venta.iva) > 0 || numero(venta.empaque) > 0 ? [['Subtotal', d.subtotal, 'venta-subtotal']] : []),
    ...(numero(venta.descuento) > 0 ? [['Descuento', -d.descuento, 'venta-descuento']] : []),
    ...(numero(venta.iva) > 0 ? [['IVA', d.iva, 'venta-iva']] : []),
    ...(numero(venta.empaque) > 0 ? [['Caja/Empaque', d.empaque, 'venta-empaque']] : []),
  ];
  return (
    <div data-testid="venta-hecha" data-id={String(venta.id)} style={{ maxWidth: 460, margin: '10px auto 0', textAlign: 'center', animation: 'fadeUp .4s ease' }}>
      <div style={{ fontSize: 56 }} aria-hidden="true">✅</div>
      {/* Said by a screen reader as soon as it is drawn. */}
      <div role="status">
        <div style={{ fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 24, marginTop: 4 }}>¡Venta registrada!</div>
        {/* Its number, given where it was stored. */}
        <div data-testid="venta-numero" style={{ color: 'var(--accent)', fontWeight: 800, fontSize: 15, minHeight: 20, marginTop: 2 }}>
          {etiquetaVenta(venta)}
        </div>
        <div data-testid="venta-resumen" style={{ color: 'var(--text2)', fontSize: 14, margin: '6px 0 16px' }}>
          {`${nItemsTxt(venta)} · `}
          <b>{`${usd(d.total)}`}</b>
          {` · ${pagoTxt(venta)}`}
        </div>
      </div>
      <Card style={{ padding: 16, textAlign: 'left' }}>
        {lista(venta.items).map((it, k) => (
          <div key={k} data-testid="venta-item" style={fila}>
            <span>{`${numero(it.qty)}× ${texto(it.name)}`}</span>
            <span style={{ whiteSpace: 'nowrap' }}>{`${usd(d.lineas[k])}`}</span>
          </div>
        ))}
        {cifras.length ? <div style={{ borderTop: '1px dashed var(--line)', margin: '6px 0 2px' }} /> : null}
        {cifras.map(([l, v, testid]) => (
          <div key={l} data-testid={testid} style={{ ...fila, color: 'var(--text2)' }}>
            <span>{l}</span>
            <span style={{ whiteSpace: 'nowrap' }}>{usd(v)}</span>
          </div>
        ))}
        <div data-testid="venta-total" style={{ display: 'flex', justifyContent: 'space-between', gap: 10, fontWeight: 800, marginTop: 8,
          paddingTop: 8, borderTop: '1px solid var(--line)' }}>
          <span>Total</span>
          <span>{`${usd(d.total)} · ${bs(d.total * bcv)}`}</span>
        </div>
      </Card>
      <div style={{ display: 'flex', gap: 10, justifyContent: 'center', marginTop: 16 }}>
        <button type="button" className="btn-secondary" data-testid="imprimir-recibo" onClick={onImprimir}>
          🖨️ Imprimir recibo <Tecla style={{ marginLeft: 6 }}>P</Tecla>
        </button>
        <button ref={nueva} type="button" className="btn-primary ph" data-testid="nueva-venta" onClick={onNueva}>
          Nueva venta
          <Tecla style={{ marginLeft: 8, background: 'rgba(11,16,24,.12)', borderColor: 'rgba(11,16,24,.25)', color: '#0B1018' }}>Enter</Tecla>
        </button>
      </div>
    </div>
  );
}
