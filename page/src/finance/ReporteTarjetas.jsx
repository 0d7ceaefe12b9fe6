// The cards of the reports below the charts: where each dollar goes, takings by method,
// the products that bring the most, and the health summary.
import { fmt, alCentavo, usd } from '../kit/format.js';
import { ROJO, tarjeta, tituloTarjeta, explicacion, vacio } from './estilos.js';

const MENOS = '\u2212';

/** A card of the reports: one look for all of them. */
export function TarjetaReporte({ titulo, explica, children, testid, extra }) {
  return (
    <section data-testid={testid}
      style={{ background: 'var(--card)', border: '1px solid var(--line)', borderRadius: 16, ...tarjeta, minWidth: 0 }}>
      <div style={{ display: 'flex', justifyContent: 'space-between', gap: 10, flexWrap: 'wrap', alignItems: 'flex-start' }}>
        <div>
          <h3 style={tituloTarjeta}>{titulo}</h3>
          {explica ? <p style={explicacion}>{explica}</p> : null}
        </div>
        {extra}
      </div>
      {children}
    </section>
  );
}

export const Leyenda = ({ items }) => (
  <div style={{ display: 'flex', gap: 14, fontSize: 12, color: 'var(--text3)' }}>
    {items.map(([txt, color]) => (
      <span key={txt} style={{ display: 'inline-flex', alignItems: 'center', gap: 6 }}>
        <span style={{ width: 10, height: 10, borderRadius: 3, background: color }} />
        {txt}
      </span>
    ))}
  </div>
);

const fila = { display: 'flex', justifyContent: 'space-between', gap: 10, padding: '5px 0', fontSize: 13.5 };

export function DondeVa({ cur, margen }) {
  const { ventas, costo, salio, neta, label } = cur;
  const segmentos = [
    ['Costo de ingredientes', costo, 'var(--warm)'],
    ['Gastos del mes', salio, ROJO],
    ['Ganancia neta', neta, 'var(--green)'],
  ];
  let cuerpo;
  if (alCentavo(ventas) > 0 && alCentavo(neta) >= 0) {
    cuerpo = (
      <>
        <div data-testid="donde-barra" style={{ display: 'flex', gap: 2, height: 20, borderRadius: 999, overflow: 'hidden', margin: '4px 0 12px' }}>
          {segmentos.filter(([, v]) => alCentavo(v) > 0).map(([txt, v, color]) => (
            <div key={txt} title={txt} style={{ flex: `${v / ventas} 1 0`, background: color }} />
          ))}
        </div>
        <div style={fila}><span>Ventas totales</span><b>{`${usd(ventas)}`}</b></div>
        <div style={fila}><span style={{ color: 'var(--text3)' }}>Costo de ingredientes</span><span>{`${MENOS}${usd(costo)}`}</span></div>
        <div style={fila}><span style={{ color: 'var(--text3)' }}>Gastos del mes</span><span>{`${MENOS}${usd(salio)}`}</span></div>
        <div style={{ borderTop: '1px dashed var(--line)', margin: '8px 0 6px' }} />
        <div style={{ ...fila, alignItems: 'baseline' }}>
          <span>{`Ganancia neta · margen ${margen}%`}</span>
          <span style={{ fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 22, color: 'var(--green)' }}>{`${usd(alCentavo(neta))}`}</span>
        </div>
      </>
    );
  } else {
    cuerpo = (
      <p data-testid="donde-texto" style={{ ...vacio, lineHeight: 1.5 }}>
        {alCentavo(ventas) <= 0
          ? 'Aún no hay ventas este mes. Cuando vendas en vitrina o cobres encargos verás aquí a dónde va cada dólar.'
          : 'Este mes los gastos superaron la ganancia. Revisa el flujo de caja arriba.'}
      </p>
    );
  }
  return (
    <TarjetaReporte testid="donde-va" titulo="¿A dónde va cada $ de venta?" explica={`${label} · sobre ${usd(ventas)} vendidos`}>
      {cuerpo}
    </TarjetaReporte>
  );
}

export function Metodos({ metodos }) {
  const mayor = metodos.length ? metodos[0].monto : 0;
  return (
    <TarjetaReporte testid="recaudacion" titulo="Recaudación por método" explica="Cómo te pagaron este mes">
      {metodos.length === 0 ? <div style={vacio}>Sin cobros registrados este mes.</div> : null}
      {metodos.map((m) => (
        <div key={m.m} data-testid="recaudacion-fila" style={{ display: 'flex', alignItems: 'center', gap: 10, padding: '6px 0' }}>
          <span style={{ width: 118, flexShrink: 0, display: 'flex', alignItems: 'center', gap: 7, fontSize: 13 }}>
            <span style={{ width: 10, height: 10, borderRadius: 3, background: m.color, flexShrink: 0 }} />
            <span style={{ overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }}>{m.name}</span>
          </span>
          <span style={{ flex: 1, height: 12, borderRadius: 999, background: 'var(--surface2)', overflow: 'hidden' }}>
            <span style={{ display: 'block', height: '100%', width: `${mayor > 0 ? (m.monto / mayor) * 100 : 0}%`, background: m.color, borderRadius: 999 }} />
          </span>
          <span style={{ whiteSpace: 'nowrap', fontSize: 13, fontWeight: 700 }}>
            {`${usd(m.monto)}`} <span style={{ color: 'var(--text3)', fontSize: 11, fontWeight: 600 }}>{`${m.share}%`}</span>
          </span>
        </div>
      ))}
    </TarjetaReporte>
  );
}

export function TopProductos({ productos }) {
  const primero = productos.length ? productos[0].revenue : 0;
  return (
    <TarjetaReporte testid="lo-que-mas-deja" titulo="Lo que más deja" explica="Productos con más ingresos este mes">
      {productos.length === 0 ? <div style={vacio}>Aún no hay ventas este mes.</div> : null}
      {productos.map((p, i) => (
        <div key={p.name} data-testid="top-fila" style={{ padding: '6px 0' }}>
          <div style={{ display: 'flex', justifyContent: 'space-between', gap: 10, fontSize: 13 }}>
            <span style={{ overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }}>{p.name}</span>
            <b>{`${usd(p.revenue)}`}</b>
          </div>
          <div style={{ height: 10, borderRadius: 999, background: 'var(--surface2)', marginTop: 4, overflow: 'hidden' }}>
            <div style={{ height: '100%', borderRadius: 999, background: 'var(--accent)', opacity: 1 - 0.14 * i,
              width: `${primero > 0 ? Math.max(0, (p.revenue / primero) * 100) : 0}%` }} />
          </div>
        </div>
      ))}
    </TarjetaReporte>
  );
}

export function Salud({ r }) {
  const filas = [
    ['Margen de ganancia', `${r.margen}%`, r.margen >= 0 ? 'var(--green)' : ROJO],
    ['Gastos vs ventas', `${r.gVsV}%`, 'var(--text)'],
    ['Encargos activos', String(r.encargos.activos), 'var(--accent)'],
    ['Pendiente por cobrar (encargos)', `${usd(r.encargos.pendiente)}`, 'var(--warm)'],
    ['Meses seguidos en positivo', String(r.mesesPos), 'var(--green)'],
    ['Reserva sugerida (3 meses gasto)', `${usd(r.reserva)}`, 'var(--text)'],
  ];
  return (
    <TarjetaReporte testid="salud" titulo="Resumen de salud" explica="Lectura rápida del negocio">
      {filas.map(([label, valor, color]) => (
        <div key={label} data-testid="salud-fila" style={{ ...fila, borderBottom: '1px solid var(--line)', padding: '8px 0' }}>
          <span style={{ color: 'var(--text2)' }}>{label}</span>
          <b style={{ color }}>{valor}</b>
        </div>
      ))}
    </TarjetaReporte>
  );
}


/** "Ventas por cajero" of the chosen months: who sold how much. */
export function VentasPorCajero({ filas, R }) {
  const primero = filas.length ? filas[0].total : 0;
  return (
    <TarjetaReporte testid="ventas-por-cajero" titulo="Ventas por cajero" explica={`Ventas cobradas en los últimos ${R} meses, por quien las hizo`}>
      {filas.length === 0 ? <div style={vacio}>Aún no hay ventas en estos meses.</div> : null}
      {filas.map((f) => (
        <div key={f.clave} data-testid="cajero-fila" style={{ padding: '6px 0' }}>
          <div style={{ display: 'flex', justifyContent: 'space-between', gap: 10, fontSize: 13 }}>
            <span style={{ overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }}>{`🧑 ${f.nombre}`}</span>
            <span style={{ whiteSpace: 'nowrap' }}>
              <span style={{ color: 'var(--text3)', fontSize: 12 }}>{`${f.n} ${f.n === 1 ? 'venta' : 'ventas'} · `}</span>
              <b>{usd(f.total)}</b>
            </span>
          </div>
          <div style={{ height: 10, borderRadius: 999, background: 'var(--surface2)', marginTop: 4, overflow: 'hidden' }}>
            <div style={{ height: '100%', borderRadius: 999, background: 'var(--accent)',
              width: `${primero > 0 ? Math.max(0, (f.total / primero) * 100) : 0}%` }} />
          </div>
        </div>
      ))}
    </TarjetaReporte>
  );
}
