// Every sale of a balance period, returned ones struck through, the others with their return button;
// each with its receipt to print again.
// A month of sales is long: only the rows in view (and a few around them) are drawn, each of
// one fixed height, inside the scrolling box.
import { memo, useState } from 'react';
import { Badge } from '../kit/Badge.jsx';
import { fmt, usd } from '../kit/format.js';
import { diaMesCorto, horaMinuto } from './fechas.js';
import { lista, numero, texto, devuelta } from '../readers/leer.js';
import { numeroDe } from '../readers/numeros.js';
import { AMBAR, vacio } from './estilos.js';
import { filasVisibles } from './ventana.js';

const CAJA = { alto: 68, vista: 340, extra: 6 };
const unaLinea = { whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' };

const itemsTxt = (v) => lista(v.items).map((it) => `${texto(it.qty)}× ${texto(it.name)}`).join(' · ');

function FilaVenta({ v, top, onDevolver, onRecibo, devolverDesde, nombreCajero }) {
  const quien = v.cajero === undefined || v.cajero === null ? '' : ` · 🧑 ${nombreCajero(v.cajero)}`;
  const hecha = devuelta(v);
  const tachado = hecha ? { textDecoration: 'line-through' } : null;
  const ts = numero(v.ts);
  return (
    <div data-testid="venta-fila" data-devuelta={hecha ? 'si' : 'no'}
      style={{ position: 'absolute', top, left: 0, right: 0, height: CAJA.alto, boxSizing: 'border-box', overflow: 'hidden',
        padding: '10px 0', borderBottom: '1px solid var(--line)', opacity: hecha ? 0.55 : 1 }}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 8 }}>
        <span style={{ flex: 1, minWidth: 0, fontSize: 13.5, fontWeight: 600, ...unaLinea, ...tachado }}>
          {`#${numeroDe(v)} · ${diaMesCorto(ts)} ${horaMinuto(ts)} · ${texto(v.origen)}${quien}`}
        </span>
        {hecha ? <Badge color={AMBAR}>Devuelta</Badge> : null}
        <b data-testid="venta-total" style={{ whiteSpace: 'nowrap', ...tachado }}>{`${usd(numero(v.total))}`}</b>
        <button type="button" className="btn-secondary" data-testid="venta-recibo" title="Imprimir el recibo de esta venta"
          style={{ padding: '5px 10px', fontSize: 12.5, whiteSpace: 'nowrap' }} onClick={() => onRecibo(v)}>
          🖨️ Recibo
        </button>
        {/* Sales older than the page's window live only in the host's records: they are shown, not returned. */}
        {hecha || ts < devolverDesde ? null : (
          <button type="button" className="btn-secondary" data-testid="venta-devolver" title="Devolver esta venta (repone el stock)"
            style={{ padding: '5px 10px', fontSize: 12.5 }} onClick={() => onDevolver(v)}>
            ↩ Devolver
          </button>
        )}
      </div>
      <div title={itemsTxt(v)} style={{ color: 'var(--text3)', fontSize: 12.5, marginTop: 3, ...unaLinea }}>{itemsTxt(v)}</div>
    </div>
  );
}

/** Drawn again only when the period's sales change, however long the list. */
const SIN_NOMBRE = () => '—';

export const VentasPeriodo = memo(function VentasPeriodo({ ventas, onDevolver, onRecibo, devolverDesde = -Infinity, nombreCajero = SIN_NOMBRE }) {
  const [arriba, setArriba] = useState(0);
  if (ventas.length === 0) return <div style={vacio}>Sin ventas todavía.</div>;
  const { desde, hasta } = filasVisibles(ventas.length, arriba, CAJA);
  return (
    <div data-testid="ventas-periodo" onScroll={(e) => setArriba(e.currentTarget.scrollTop)}
      style={{ maxHeight: CAJA.vista, overflowY: 'auto', paddingRight: 4 }}>
      <div style={{ position: 'relative', height: ventas.length * CAJA.alto }}>
        {ventas.slice(desde, hasta).map((v, k) => (
          <FilaVenta key={`${desde + k}-${String(v.id)}`} v={v} top={(desde + k) * CAJA.alto} onDevolver={onDevolver}
            onRecibo={onRecibo} devolverDesde={devolverDesde} nombreCajero={nombreCajero} />
        ))}
      </div>
    </div>
  );
});
