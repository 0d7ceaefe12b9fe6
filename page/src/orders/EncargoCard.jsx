// One order's card: what was ordered with its chips, who and when, the amounts, the actions
// its state offers and the deposits made.
import { AMBAR, ROJO, VERDE, tono } from '../kit/tonos.js';
import { Card } from '../kit/Card.jsx';
import { Badge } from '../kit/Badge.jsx';
import { texto } from '../readers/leer.js';
import { estadoDe, pagosDe, pagoDevuelto } from './encargos.js';
import { CHIP_ESTADO, acciones, chipEntrega, cifras, lineaCliente, lineasPagos } from './tarjeta.js';

const accion = { padding: '8px 12px', fontSize: 13 };
const entero = { whiteSpace: 'nowrap' };
const accionColor = (c) => ({ ...accion, color: tono(c), borderColor: `${c}66` });

export function EncargoCard({
  e, bcv, unlocked, onAbonar, onPreparar, onEntregar, onImprimir, onEliminar, onReciboAbono, onEditar = () => {}, onCancelar = () => {},
}) {
  const entrega = chipEntrega(e);
  const estado = CHIP_ESTADO[estadoDe(e)];
  const linea = lineaCliente(e);
  const c = cifras(e, bcv);
  const a = acciones(e, unlocked);
  const pagos = lineasPagos(e);
  const devueltos = pagosDe(e).map(pagoDevuelto);

  return (
    <Card data-testid="encargo" data-id={String(e.id)} data-estado={estadoDe(e)} style={{ padding: '16px 18px' }}>
      <div style={{ display: 'flex', gap: 14, alignItems: 'flex-start', justifyContent: 'space-between', flexWrap: 'wrap' }}>
        <div style={{ flex: '1 1 320px', minWidth: 0 }}>
          <div style={{ display: 'flex', gap: 8, alignItems: 'center', flexWrap: 'wrap' }}>
            <b data-testid="encargo-desc" style={{ fontSize: 15.5 }}>{texto(e.desc)}</b>
            {entrega ? <Badge color={entrega.c}><span data-testid="encargo-entrega">{entrega.t}</span></Badge> : null}
            <Badge color={estado.c}><span data-testid="encargo-estado">{estado.t}</span></Badge>
          </div>
          <div data-testid="encargo-cliente" style={{ color: 'var(--text2)', fontSize: 13, marginTop: 6 }}>
            {linea.antes}
            <b style={{ color: 'var(--text)', whiteSpace: 'nowrap' }}>{linea.fecha}</b>
            {linea.despues}
          </div>
          <div data-testid="encargo-cifras" style={{ fontSize: 13.5, marginTop: 6, color: 'var(--text2)' }}>
            {/* Each figure with its word stays on one line; the line breaks between them. */}
            <span style={entero}>Precio <b style={{ color: 'var(--text)' }}>{c.precio}</b></span>
            {' · '}
            <span style={entero}>Abonado <b style={{ color: tono(VERDE) }}>{c.abonado}</b></span>
            {c.resta ? (
              <>
                {' · '}
                <span style={entero}>Resta <b style={{ color: tono(AMBAR) }}>{c.resta}</b></span>{' '}
                <span style={{ ...entero, color: 'var(--text3)' }}>{c.restaBs}</span>
              </>
            ) : (
              <>
                {' · '}
                <b data-testid="encargo-pagado" style={{ ...entero, color: tono(VERDE) }}>✓ Pagado completo</b>
              </>
            )}
          </div>
        </div>

        <div style={{ display: 'flex', gap: 6, flexWrap: 'wrap', justifyContent: 'flex-end' }}>
          {a.abonar ? (
            <button type="button" className="btn-primary ph" data-testid="encargo-abonar" style={accion} onClick={onAbonar}>
              💵 Abonar
            </button>
          ) : null}
          {a.preparar ? (
            <button type="button" className="btn-secondary" data-testid="encargo-preparar" style={accionColor(AMBAR)} onClick={onPreparar}>
              👩‍🍳 Preparar
            </button>
          ) : null}
          {a.entregar ? (
            <button type="button" className="btn-secondary" data-testid="encargo-entregar" style={accionColor(VERDE)} onClick={onEntregar}>
              📦 Entregar
            </button>
          ) : null}
          {a.editar ? (
            <button type="button" className="btn-secondary" data-testid="encargo-editar" style={accion} onClick={onEditar}>
              ✏️ Editar
            </button>
          ) : null}
          {a.cancelar ? (
            <button type="button" className="btn-secondary" data-testid="encargo-cancelar-encargo" style={accionColor(ROJO)}
              onClick={onCancelar}>
              Cancelar encargo
            </button>
          ) : null}
          <button type="button" className="btn-secondary" data-testid="encargo-imprimir" title="Imprimir nota de encargo"
            aria-label="Imprimir nota de encargo" style={accion} onClick={onImprimir}>
            🖨️
          </button>
          {a.eliminar ? (
            <button type="button" className="btn-danger" data-testid="encargo-eliminar" title="Eliminar" aria-label="Eliminar"
              style={accion} onClick={onEliminar}>
              🗑️
            </button>
          ) : null}
        </div>
      </div>

      {pagos.length > 0 ? (
        <div data-testid="encargo-pagos"
          style={{ borderTop: '1px dashed var(--line)', marginTop: 12, paddingTop: 8, display: 'flex', flexDirection: 'column', gap: 3 }}>
          {pagos.map((t, k) => (
            <div key={k} data-testid="encargo-abono" data-devuelto={devueltos[k] ? 'si' : 'no'}
              style={{ display: 'flex', alignItems: 'center', gap: 8, fontSize: 12.5, color: 'var(--text3)' }}>
              <span data-testid="encargo-pago" style={devueltos[k] ? { textDecoration: 'line-through' } : null}>{t}</span>
              {devueltos[k] ? <Badge color={AMBAR}>Devuelto</Badge> : null}
              <button type="button" className="btn-secondary" data-testid="encargo-pago-recibo" title="Imprimir el recibo de este abono"
                style={{ padding: '2px 8px', fontSize: 11.5 }} onClick={() => onReciboAbono(k)}>
                🖨️ Recibo
              </button>
            </div>
          ))}
        </div>
      ) : null}
    </Card>
  );
}
