// The next five deliveries, each with its chip, what is still due and a reminder by WhatsApp.
import { tinte, tono } from '../kit/tonos.js';
import { Card } from '../kit/Card.jsx';
import { Badge } from '../kit/Badge.jsx';
import { fmt, numero, usd } from '../kit/format.js';
import { badgeEntrega, diasPara, fechaTxt, horaTxt } from '../kit/dates.js';
import { texto } from '../readers/leer.js';
import { MAX_ENTREGAS, restaDe } from './inicio.js';
import { enlaceRecordatorio, puedeRecordar } from './recordatorio.js';
import { VERDE } from './estilos.js';

const titulo = { fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 16, margin: 0 };
const enlace = { background: 'none', border: 'none', color: 'var(--accent)', fontWeight: 700, fontSize: 13, cursor: 'pointer', fontFamily: 'inherit' };
const entero = { whiteSpace: 'nowrap' };
const linea = { display: 'flex', alignItems: 'center', gap: 10, padding: '9px 0', borderTop: '1px solid var(--line)' };
const recordar = {
  width: 34, height: 34, flexShrink: 0, borderRadius: 10, display: 'flex', alignItems: 'center', justifyContent: 'center',
  background: tinte(VERDE, 13), border: `1px solid ${tinte(VERDE, 40)}`, color: tono(VERDE), textDecoration: 'none', fontSize: 16,
};

function Entrega({ e, negocio, codigoPais, hoy }) {
  const fecha = texto(e.fechaEntrega);
  const hora = texto(e.horaEntrega).trim();
  const chip = badgeEntrega(diasPara(fecha, hoy));
  const resta = restaDe(e);
  return (
    <div data-testid="entrega" style={linea}>
      <Badge color={chip.c}>{chip.t}</Badge>
      <div style={{ flex: 1, minWidth: 0 }}>
        <div style={{ fontWeight: 700, overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }}>{texto(e.desc)}</div>
        {/* The line breaks between its pieces, never inside the date or what is due. */}
        <div style={{ color: 'var(--text3)', fontSize: 12.5 }}>
          {`${texto(e.cliente)} · `}
          <span style={entero}>{`${fechaTxt(fecha)}${hora ? ` · ${horaTxt(hora)}` : ''}`}</span>
          {' · '}
          <span style={entero}>{resta > 0 ? `resta ${usd(resta)}` : '✓ pagado'}</span>
        </div>
      </div>
      <b style={{ whiteSpace: 'nowrap' }}>{`${usd(numero(e.precio))}`}</b>
      {puedeRecordar(e) ? (
        <a
          data-testid="recordar"
          href={enlaceRecordatorio(e, negocio, codigoPais)}
          target="_blank"
          rel="noopener noreferrer"
          title="Recordar por WhatsApp"
          aria-label="Recordar por WhatsApp"
          style={recordar}
        >
          💬
        </a>
      ) : null}
    </div>
  );
}

export function ProximasEntregas({ activos, negocio, codigoPais, hoy, verTodos }) {
  return (
    <Card data-testid="proximas-entregas" style={{ flex: '2 1 340px', minWidth: 0, padding: '16px 18px' }}>
      <div style={{ display: 'flex', justifyContent: 'space-between', alignItems: 'center', marginBottom: 8 }}>
        <h2 style={titulo}>📅 Próximas entregas</h2>
        <button type="button" style={enlace} data-testid="ver-encargos" onClick={verTodos}>
          Ver todos →
        </button>
      </div>
      {activos.length === 0 ? (
        <div style={{ color: 'var(--text3)', fontSize: 13.5, padding: '6px 0' }}>
          No hay encargos pendientes. Registra el próximo con “🎂 Nuevo encargo”.
        </div>
      ) : (
        activos.slice(0, MAX_ENTREGAS).map((e, i) => <Entrega key={`${texto(e.id)}-${i}`} e={e} negocio={negocio} codigoPais={codigoPais} hoy={hoy} />)
      )}
    </Card>
  );
}
