// The charge section of a non-empty cart: sale type, packaging, the figures and the payment
// (one method or split over two); and the cart's foot, the total and the "Cobrar" button.
import { tono } from '../kit/tonos.js';
import { eleccionColores, inp } from '../kit/fieldStyles.js';
import { Toggle } from '../kit/Toggle.jsx';
import { fmt, bs, usd } from '../kit/format.js';
import { chip } from '../catalogue/estilos.js';
import { PayPick } from '../pay/PayPick.jsx';
import { Row } from './Row.jsx';
import { BS, USD, monedaDe, nombreMetodo } from '../pay/pay.js';
import { enBs, montoDeMetodo } from '../pay/montos.js';
import { ORIGENES, ORIGEN_ICONO } from './origenes.js';
import { DESC_DOLAR, DESC_PCT } from './totales.js';
import { metodoEntregado, recibidoEn, vueltoTxt } from './vuelto.js';
import { Tecla } from './Tecla.jsx';

const etiqueta = { fontSize: 12, color: 'var(--text3)', fontWeight: 700, marginBottom: 6 };
const casilla = { display: 'flex', alignItems: 'center', gap: 8, fontSize: 13, color: 'var(--text2)', cursor: 'pointer' };
const campoChico = { ...inp, width: 92, padding: '6px 8px', fontSize: 13, textAlign: 'right' };

function Empaque({ empaque, marcado, onChange }) {
  if (!(empaque.precio > 0)) return null;
  const texto = empaque.modo === 'cobrar' ? `Cobrar caja/empaque (${usd(empaque.precio)})` : 'Usar caja/empaque (lo asume la tienda)';
  return (
    <label style={{ ...casilla, marginTop: 12 }}>
      <Toggle data-testid="empaque" on={marcado} onChange={onChange} />
      {texto}
    </label>
  );
}

// The two halves of a small switch ("$" | "Bs"), one border round the pair.
// `opciones`: [value, text, the end of its test id].
function Par({ opciones, valor, onChange, testid }) {
  // One border round the pair, none between the halves.
  const boton = (v) => ({ padding: '4px 10px', ...eleccionColores(valor === v), border: 'none', fontWeight: 700, fontSize: 12.5, cursor: 'pointer' });
  return (
    <div className="segmentado" style={{ display: 'inline-flex', border: '1px solid var(--line)', borderRadius: 8, overflow: 'hidden', background: 'var(--surface2)' }}>
      {opciones.map(([v, txt, id]) => (
        <button key={v} type="button" data-testid={`${testid}-${id}`} aria-pressed={valor === v} onClick={() => onChange(v)} style={boton(v)}>
          {txt}
        </button>
      ))}
    </div>
  );
}

// "Recibido": the cash handed over in the currency of the cash method, the currency the change
// is given in, and under them the change due or what is still missing.
function Recibido({ valor, efectivo, moneda, vueltoEn, onChange, onVueltoEn }) {
  const falta = efectivo && !('vuelto' in efectivo);
  return (
    <div data-testid="efectivo" data-moneda={moneda} style={{ marginTop: 10 }}>
      <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', gap: 8, fontSize: 13 }}>
        <label htmlFor="vender-recibido" style={{ ...etiqueta, marginBottom: 0 }}>Recibido</label>
        <span style={{ display: 'flex', alignItems: 'center', gap: 4 }}>
          <span style={{ color: 'var(--text3)' }}>{moneda === BS ? 'Bs' : '$'}</span>
          <input id="vender-recibido" data-testid="recibido" type="number" min="0" step="any" placeholder="0,00" value={valor}
            onChange={(e) => onChange(e.target.value)} style={campoChico} />
        </span>
      </div>
      <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', gap: 8, fontSize: 13, marginTop: 6 }}>
        <span style={{ ...etiqueta, marginBottom: 0 }}>Vuelto en</span>
        <Par testid="vuelto-en" valor={vueltoEn} onChange={onVueltoEn} opciones={[[USD, '$', USD], [BS, 'Bs', BS]]} />
      </div>
      {efectivo ? (
        <div data-testid={falta ? 'falta' : 'vuelto'}
          style={{ textAlign: 'right', fontSize: 13, fontWeight: 700, marginTop: 6, color: tono(falta ? '#F5A623' : 'var(--green)') }}>
          {vueltoTxt(efectivo)}
        </div>
      ) : null}
    </div>
  );
}

export function Cobro({ t, cobro, cambiar, empaque, efectivo, bcv = 0 }) {
  const pct = cobro.descModo === DESC_PCT;
  const entregado = metodoEntregado(cobro);
  const monedaEntregada = entregado ? monedaDe(entregado) : USD;
  // Another cash currency handed over gives the change in it again, until the cashier says otherwise.
  const elegir = (cambios) => {
    const despues = metodoEntregado({ ...cobro, ...cambios });
    const otra = entregado && despues && monedaDe(entregado) !== monedaDe(despues);
    cambiar(otra ? { ...cambios, vueltoEn: null } : cambios);
  };
  return (
    <div data-testid="cobro" style={{ marginTop: 14 }}>
      <div style={etiqueta}>Tipo de venta</div>
      <div style={{ display: 'flex', gap: 6 }}>
        {ORIGENES.map((o) => (
          <button key={o} type="button" data-testid="origen" data-origen={o} aria-pressed={cobro.origen === o}
            onClick={() => cambiar({ origen: o })} style={chip(cobro.origen === o)}>
            {`${ORIGEN_ICONO[o]} ${o}`}
          </button>
        ))}
      </div>

      <Empaque empaque={empaque} marcado={cobro.conEmpaque} onChange={(v) => cambiar({ conEmpaque: v })} />

      <div style={{ marginTop: 14, paddingTop: 10, borderTop: '1px solid var(--line)' }}>
        <Row data-testid="fila-subtotal" l="Subtotal" r={`${usd(t.subtotal)}`} />
        <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', gap: 8, padding: '3px 0', fontSize: 13.5 }}>
          <span style={{ color: 'var(--text3)' }}>Descuento</span>
          <span style={{ display: 'flex', alignItems: 'center', gap: 6 }}>
            <Par testid="desc-modo" valor={cobro.descModo} onChange={(v) => cambiar({ descModo: v })}
              opciones={[[DESC_DOLAR, DESC_DOLAR, 'usd'], [DESC_PCT, DESC_PCT, 'pct']]} />
            <input data-testid="descuento" type="number" min="0" step="any" placeholder="0" value={cobro.descValor}
              onChange={(e) => cambiar({ descValor: e.target.value })} style={campoChico} />
          </span>
        </div>
        {t.descuento > 0 ? (
          <Row data-testid="fila-descuento" l={`Descuento aplicado${pct ? ` (${fmt(t.dv)}%)` : ''}`} r={`${usd(-t.descuento)}`} />
        ) : null}
        {t.iva > 0 ? <Row data-testid="fila-iva" l={`IVA (${fmt(t.ivaPct)}%)`} r={`${usd(t.iva)}`} /> : null}
        {t.bolsa > 0 ? <Row data-testid="fila-empaque" l="Caja/Empaque" r={`${usd(t.bolsa)}`} /> : null}
      </div>

      <div style={{ display: 'flex', justifyContent: 'space-between', alignItems: 'center', margin: '14px 0 8px' }}>
        <span style={{ ...etiqueta, marginBottom: 0 }}>Forma de pago</span>
        <label style={casilla}>
          <Toggle data-testid="dividido" on={cobro.dividido} onChange={(v) => elegir({ dividido: v, monto1: '' })} />
          🧩 Pago dividido
        </label>
      </div>
      <PayPick data-testid="metodo-1" value={cobro.metodo1} onChange={(k) => elegir({ metodo1: k })} />

      {cobro.dividido ? (
        <div data-testid="division" style={{ marginTop: 10, padding: 12, borderRadius: 12, background: 'var(--surface2)', border: '1px solid var(--line)' }}>
          <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', gap: 8, fontSize: 13 }}>
            <span>{`Con ${nombreMetodo(cobro.metodo1)} paga:`}</span>
            <input data-testid="monto-1" type="number" min="0" step="any" placeholder="0,00" value={cobro.monto1}
              onChange={(e) => cambiar({ monto1: e.target.value })} style={{ ...campoChico, background: 'var(--card)' }} />
          </div>
          <div data-testid="resto" style={{ fontSize: 13, margin: '10px 0 6px' }}>
            {`El resto (${montoDeMetodo(cobro.metodo2, t.m2, enBs(t.m2, bcv))}) con:`}
          </div>
          <PayPick data-testid="metodo-2" value={cobro.metodo2} onChange={(k) => elegir({ metodo2: k })} />
          {t.m1 <= 0 ? (
            <div data-testid="division-pista" style={{ color: tono('#F5A623'), fontSize: 12.5, marginTop: 8 }}>
              Escribe cuánto paga con la primera forma.
            </div>
          ) : null}
        </div>
      ) : null}

      {entregado ? (
        <Recibido valor={recibidoEn(cobro, monedaEntregada)} efectivo={efectivo} moneda={monedaEntregada}
          vueltoEn={cobro.vueltoEn ?? monedaEntregada} onChange={(v) => cambiar({ recibido: v, recibidoMoneda: monedaEntregada })}
          onVueltoEn={(v) => cambiar({ vueltoEn: v })} />
      ) : null}
    </div>
  );
}

/** The cart's foot, always in view: the total in dollars and bolívares, and "Cobrar". */
export function CobroPie({ t, bcv, puedeCobrar, onCobrar }) {
  return (
    <>
      <div style={{ display: 'flex', justifyContent: 'space-between', alignItems: 'baseline', marginTop: 0 }}>
        <span style={{ fontWeight: 700 }}>Total</span>
        <span data-testid="total" style={{ color: 'var(--accent)', fontFamily: 'var(--font-title)', fontWeight: 900, fontSize: 28 }}>
          {`${usd(t.total)}`}
        </span>
      </div>
      <div data-testid="total-bs" style={{ textAlign: 'right', color: 'var(--text3)', fontSize: 12.5 }}>{`${bs(t.total * bcv)}`}</div>
      <button type="button" className="btn-primary ph" data-testid="cobrar" onClick={onCobrar}
        style={{ width: '100%', marginTop: 10, padding: '13px 16px', fontSize: 15.5, position: 'relative' }}>
        {`Cobrar ${usd(t.total)}`}
        {puedeCobrar ? (
          <Tecla style={{ position: 'absolute', right: 10, top: '50%', transform: 'translateY(-50%)', background: 'rgba(11,16,24,.12)',
            borderColor: 'rgba(11,16,24,.25)', color: '#0B1018' }}>
            F9
          </Tecla>
        ) : null}
      </button>
    </>
  );
}
