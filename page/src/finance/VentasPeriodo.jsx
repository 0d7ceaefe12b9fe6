// Every sale of a balance period, returned ones struck through, the others with their return button.
import { memo } from 'react';
import { Badge } from '../kit/Badge.jsx';
import { fmt } from '../kit/format.js';
import { diaMesCorto, horaMinuto } from './fechas.js';
import { lista, numero, texto, devuelta, nroDe } from './leer.js';
import { AMBAR, vacio } from './estilos.js';

const itemsTxt = (v) => lista(v.items).map((it) => `${texto(it.qty)}× ${texto(it.name)}`).join(' · ');

function FilaVenta({ v, onDevolver }) {
  const hecha = devuelta(v);
  const tachado = hecha ? { textDecoration: 'line-through' } : null;
  const ts = numero(v.ts);
  return (
    <div data-testid="venta-fila" data-devuelta={hecha ? 'si' : 'no'}
      style={{ padding: '10px 0', borderBottom: '1px solid var(--line)', opacity: hecha ? 0.55 : 1, contentVisibility: 'auto', containIntrinsicSize: 'auto 58px' }}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 8 }}>
        <span style={{ flex: 1, minWidth: 0, fontSize: 13.5, fontWeight: 600, ...tachado }}>
          {`#${nroDe(v.id)} · ${diaMesCorto(ts)} ${horaMinuto(ts)} · ${texto(v.origen)}`}
        </span>
        {hecha ? <Badge color={AMBAR}>Devuelta</Badge> : null}
        <b data-testid="venta-total" style={{ whiteSpace: 'nowrap', ...tachado }}>{`$${fmt(numero(v.total))}`}</b>
        {hecha ? null : (
          <button type="button" className="btn-secondary" data-testid="venta-devolver" title="Devolver esta venta (repone el stock)"
            style={{ padding: '5px 10px', fontSize: 12.5 }} onClick={() => onDevolver(v)}>
            ↩ Devolver
          </button>
        )}
      </div>
      <div style={{ color: 'var(--text3)', fontSize: 12.5, marginTop: 3 }}>{itemsTxt(v)}</div>
    </div>
  );
}

/** Drawn again only when the period's sales change, however long the list. */
export const VentasPeriodo = memo(function VentasPeriodo({ ventas, onDevolver }) {
  if (ventas.length === 0) return <div style={vacio}>Sin ventas todavía.</div>;
  return (
    <div data-testid="ventas-periodo" style={{ maxHeight: 340, overflowY: 'auto', paddingRight: 4 }}>
      {ventas.map((v, i) => (
        <FilaVenta key={`${i}-${String(v.id)}`} v={v} onDevolver={onDevolver} />
      ))}
    </div>
  );
});
