// What stands in place of something that failed to draw: a short message, one button that
// leads on (back to "Inicio", or reload the app), and the details for the owner to send.
import { Card } from '../kit/Card.jsx';
import { BotonCopiar } from './BotonCopiar.jsx';

const caja = { maxWidth: 560, margin: '40px auto 0', padding: 24, animation: 'fadeUp .4s ease' };
const detallesCaja = { marginTop: 16, fontSize: 13, color: 'var(--text3)' };
const area = {
  display: 'block',
  width: '100%',
  boxSizing: 'border-box',
  minHeight: 140,
  marginTop: 8,
  padding: 10,
  fontFamily: 'monospace',
  fontSize: 12,
  background: 'var(--surface2)',
  color: 'var(--text2)',
  border: '1px solid var(--line)',
  borderRadius: 10,
  resize: 'vertical',
};

/**
 * @param {{ titulo: string, detalles: string, accion: { texto: string, onClick(): void } }} props
 */
export function AvisoFallo({ titulo, detalles, accion }) {
  return (
    <Card role="alert" data-testid="fallo" style={caja}>
      <div style={{ fontSize: 30 }} aria-hidden="true">
        😕
      </div>
      <h2 style={{ margin: '6px 0 8px', fontFamily: 'var(--font-title)', fontSize: 20, color: 'var(--text)' }}>{titulo}</h2>
      <p style={{ margin: 0, color: 'var(--text2)', fontSize: 14, lineHeight: 1.5 }}>
        Tus datos siguen guardados. Si vuelve a pasar, copia los detalles y envíaselos a quien te da soporte.
      </p>
      <div style={{ display: 'flex', gap: 10, flexWrap: 'wrap', marginTop: 16 }}>
        <button type="button" className="btn-primary ph" data-testid="fallo-accion" onClick={accion.onClick}>
          {accion.texto}
        </button>
        <BotonCopiar texto={detalles} />
      </div>
      <details style={detallesCaja}>
        <summary style={{ cursor: 'pointer' }}>Ver detalles del error</summary>
        <textarea readOnly data-testid="fallo-detalles" style={area} value={detalles} />
      </details>
    </Card>
  );
}
