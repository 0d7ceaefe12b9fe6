// A closed shift's report on screen: per currency what the drawer should hold and what was
// counted, the difference in the danger colour when short; the other methods; how many.
// The same lines as its print (docTurno).
import { tono } from '../kit/tonos.js';
import { docTurno } from '../print/recibos.js';

const ROJO = '#E5484D';
const fila = { display: 'flex', justifyContent: 'space-between', gap: 10, padding: '3px 0', fontSize: 13.5 };
const titulo = { fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 14.5, margin: '0 0 6px' };
const caja = { background: 'var(--surface2)', border: '1px solid var(--line)', borderRadius: 12, padding: '10px 12px', flex: '1 1 230px', minWidth: 0 };

function Fila({ f, fuerte = false, testid }) {
  return (
    <div data-testid={testid} style={{ ...fila, fontWeight: fuerte ? 700 : 400 }}>
      <span style={{ color: fuerte ? 'var(--text)' : 'var(--text3)' }}>{f.l}</span>
      <span style={{ whiteSpace: 'nowrap', color: f.falta ? tono(ROJO) : undefined }}>{f.r}</span>
    </div>
  );
}

export function InformeTurno({ turno }) {
  const d = docTurno(turno);
  return (
    <div data-testid="informe-turno">
      <div style={{ color: 'var(--text3)', fontSize: 12.5, marginBottom: 10, display: 'grid', gap: 2 }}>
        {d.encabezado.map((t) => <div key={t}>{t}</div>)}
        <div>{d.conteo.join(' ')}</div>
      </div>
      <div style={{ display: 'flex', gap: 12, flexWrap: 'wrap' }}>
        {d.monedas.map((m) => (
          <div key={m.moneda} data-testid={`informe-${m.moneda}`} style={caja}>
            <h3 style={titulo}>{m.titulo}</h3>
            {m.filas.map((f) => <Fila key={f.l} f={f} />)}
            <div style={{ borderTop: '1px solid var(--line)', margin: '6px 0' }} />
            <Fila f={m.esperado} fuerte testid="informe-esperado" />
            <Fila f={m.contado} fuerte testid="informe-contado" />
            <Fila f={m.diferencia} fuerte testid="informe-diferencia" />
          </div>
        ))}
      </div>
      {d.otros.length > 0 ? (
        <div style={{ marginTop: 12 }}>
          <h3 style={titulo}>Otros métodos</h3>
          {d.otros.map((f) => <Fila key={f.l} f={f} testid="informe-otro" />)}
        </div>
      ) : null}
    </div>
  );
}
