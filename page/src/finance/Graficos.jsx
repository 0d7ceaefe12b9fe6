// The three report charts in plain SVG, drawn from the geometry of graficos.js.
import { tono } from '../kit/tonos.js';
import { useId, useLayoutEffect, useRef, useState } from 'react';
import { svgGrouped, svgNeta, svgDaily, tamanoGrafico } from './graficos.js';

const texto11 = { fontSize: 11, fontFamily: "'DM Sans', sans-serif", fill: 'var(--text3)' };

/**
 * The size the chart of view box W × H is drawn at in its card (graficos.js tamanoGrafico),
 * measured as the card is laid out and again whenever it changes width.
 */
function useTamano(W, H) {
  const ref = useRef(null);
  const [ancho, setAncho] = useState(0);
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el || typeof ResizeObserver !== 'function') return undefined;
    const medir = () => setAncho(el.getBoundingClientRect().width);
    medir();
    const o = new ResizeObserver(medir);
    o.observe(el);
    return () => o.disconnect();
  }, []);
  return [ref, tamanoGrafico(ancho, W, H)];
}

function Lienzo({ caja, g, nombre, children }) {
  return (
    <div ref={caja} style={{ width: '100%' }}>
      <svg viewBox={`0 0 ${g.W} ${g.H}`} width="100%" role="img" aria-label={nombre} style={{ display: 'block', height: 'auto' }}>
        {g.grid.map((l, i) => (
          <g key={i}>
            <line x1={g.pl} x2={g.W - g.pr} y1={l.y} y2={l.y} strokeWidth={1} style={{ stroke: 'var(--line)' }} />
            <text x={l.x} y={l.y + 3} textAnchor="end" style={texto11}>{l.label}</text>
          </g>
        ))}
        {children}
      </svg>
    </div>
  );
}

const etiquetaMes = (g, cx, label) => (
  <text x={cx} y={g.H - 9} textAnchor="middle" style={texto11}>{label}</text>
);

/** Monthly cash flow: money in and money out. */
export function FlujoCaja({ meses }) {
  const [caja, tam] = useTamano(1000, 280);
  const g = svgGrouped(meses, tam);
  return (
    <Lienzo caja={caja} g={g} nombre="Flujo de caja mensual">
      {g.grupos.map((gr, i) => (
        <g key={i}>
          {gr.barras.map((b, k) => (
            <rect key={k} data-barra={k ? 'salio' : 'entro'} x={b.x} y={b.y} width={b.w} height={b.h} rx={4} style={{ fill: tono(b.fill) }}>
              <title>{b.tip}</title>
            </rect>
          ))}
          {etiquetaMes(g, gr.cx, gr.label)}
        </g>
      ))}
    </Lienzo>
  );
}

/** Monthly net profit from the zero line. */
export function GananciaMensual({ meses }) {
  const [caja, tam] = useTamano(760, 250);
  const g = svgNeta(meses, tam);
  return (
    <Lienzo caja={caja} g={g} nombre="Ganancia neta mensual">
      {g.barras.map((b, i) => (
        <g key={i}>
          <rect x={b.x} y={b.y} width={b.w} height={b.h} rx={4} opacity={b.opacity} style={{ fill: tono(b.fill) }}>
            <title>{b.tip}</title>
          </rect>
          {b.valor ? (
            <text x={b.valor.x} y={b.valor.y} textAnchor="middle"
              style={{ fontSize: 12, fontWeight: 700, fontFamily: "'Outfit', sans-serif", fill: 'var(--text2)' }}>
              {b.valor.txt}
            </text>
          ) : null}
          {etiquetaMes(g, b.cx, b.label)}
        </g>
      ))}
    </Lienzo>
  );
}

/** Daily sales of the last 14 days: a line over a fading area. */
export function VentasDia({ dias }) {
  const [caja, tam] = useTamano(560, 210);
  const g = svgDaily(dias, tam);
  const id = `grad-${useId().replace(/[^a-zA-Z0-9_-]/g, '')}`;
  return (
    <Lienzo caja={caja} g={g} nombre="Ventas por día">
      <defs>
        <linearGradient id={id} x1="0" y1="0" x2="0" y2="1">
          <stop offset="0%" style={{ stopColor: 'var(--accent)', stopOpacity: 0.3 }} />
          <stop offset="100%" style={{ stopColor: 'var(--accent)', stopOpacity: 0 }} />
        </linearGradient>
      </defs>
      <path d={g.area} style={{ fill: `url(#${id})` }} />
      <path d={g.linea} fill="none" strokeWidth={2} strokeLinejoin="round" strokeLinecap="round" style={{ stroke: 'var(--accent)' }} />
      {g.hoy ? <circle cx={g.hoy.x} cy={g.hoy.y} r={3.4} style={{ fill: 'var(--accent)' }} /> : null}
      {g.puntos.map((p, i) => (
        <circle key={i} data-punto={i} cx={p.x} cy={p.y} r={9} fill="transparent">
          <title>{p.tip}</title>
        </circle>
      ))}
    </Lienzo>
  );
}
