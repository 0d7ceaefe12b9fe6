// Ingredients running low and goods sold out in the shop window.
import { useMemo } from 'react';
import { Card } from '../kit/Card.jsx';
import { Badge } from '../kit/Badge.jsx';
import { alertas } from './inicio.js';
import { sugerirTurnos } from '../caja/turnos.js';
import { AMBAR, ROJO } from './estilos.js';

const titulo = { fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 16, margin: '0 0 10px' };
const linea = { display: 'flex', alignItems: 'flex-start', gap: 8, flexWrap: 'wrap', padding: '6px 0', fontSize: 13.5 };

export function Alertas({ ings, productos, cajeros = null, cajaActiva = false }) {
  const { bajos, agotados } = useMemo(() => alertas(ings, productos), [ings, productos]);
  const turnos = sugerirTurnos(cajeros, cajaActiva);
  return (
    <Card data-testid="alertas" style={{ flex: '1 1 220px', minWidth: 0, padding: '16px 18px' }}>
      <h2 style={titulo}>⚠️ Alertas</h2>
      {!bajos && !agotados && !turnos ? <div style={{ color: 'var(--text3)', fontSize: 13.5 }}>Todo en orden.</div> : null}
      {bajos ? (
        <div data-testid="alerta-ings" style={linea}>
          <Badge color={AMBAR}>Ingredientes bajos</Badge>
          <span>{bajos}</span>
        </div>
      ) : null}
      {turnos ? (
        <div data-testid="alerta-turnos" style={linea}>
          <Badge color="#6C5CE7">Caja</Badge>
          <span>{turnos}</span>
        </div>
      ) : null}
      {agotados ? (
        <div data-testid="alerta-vitrina" style={linea}>
          <Badge color={ROJO}>Vitrina agotada</Badge>
          <span>{agotados}</span>
        </div>
      ) : null}
    </Card>
  );
}
