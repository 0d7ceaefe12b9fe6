// The stored closings, newest day first, each printed again exactly as it was stored.
import { alCentavo, usd } from '../kit/format.js';
import { tono } from '../kit/tonos.js';
import { numero, texto } from '../readers/leer.js';
import { ROJO, VERDE } from './estilos.js';

const titulo = { fontSize: 11, fontWeight: 700, color: 'var(--text3)', textTransform: 'uppercase', letterSpacing: 0.4, margin: '18px 0 6px' };

export function CierresGuardados({ cierres, imprimirCierre }) {
  if (cierres.length === 0) return null;
  return (
    <div data-testid="cierres-guardados">
      <div style={titulo}>Cierres guardados</div>
      <div style={{ maxHeight: 260, overflowY: 'auto' }}>
        {cierres.map((c) => {
          const neta = alCentavo(numero(c.neta));
          return (
            <div key={`${texto(c.dia)}-${numero(c.id)}`} data-testid="cierre-guardado"
              style={{ display: 'flex', alignItems: 'center', gap: 10, padding: '7px 0', borderBottom: '1px solid var(--line)', fontSize: 13.5 }}>
              <span style={{ flex: 1, minWidth: 0, overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }}>
                {texto(c.fecha) || texto(c.dia)}
              </span>
              <span style={{ color: 'var(--text3)', whiteSpace: 'nowrap' }}>{`Ventas ${usd(numero(c.tVentas))}`}</span>
              <b style={{ whiteSpace: 'nowrap', color: tono(neta >= 0 ? VERDE : ROJO) }}>{`Neta ${usd(neta)}`}</b>
              <button type="button" className="btn-secondary" data-testid="cierre-guardado-imprimir"
                style={{ padding: '5px 10px', fontSize: 12.5, whiteSpace: 'nowrap' }} onClick={() => imprimirCierre(c)}>
                🖨️ Imprimir
              </button>
            </div>
          );
        })}
      </div>
    </div>
  );
}
