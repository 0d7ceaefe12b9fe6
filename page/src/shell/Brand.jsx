// The brand block: cupcake tile, "ZUMI" and the shop name under it.
import { ROSA } from './look.js';

const fila = { display: 'flex', alignItems: 'center', gap: 11, minWidth: 0 };
const tile = {
  width: 40,
  height: 40,
  borderRadius: 12,
  background: ROSA,
  boxShadow: '0 6px 18px rgba(232,116,155,.35)',
  display: 'flex',
  alignItems: 'center',
  justifyContent: 'center',
  fontSize: 20,
  flexShrink: 0,
};
const marca = {
  fontFamily: 'var(--font-title)',
  fontWeight: 900,
  fontSize: 18,
  letterSpacing: -0.3,
  lineHeight: 1.2,
  color: 'var(--text)',
};
const negocio = {
  marginTop: -2,
  fontSize: 10.5,
  fontWeight: 700,
  color: 'var(--accent)',
  letterSpacing: 0.4,
  whiteSpace: 'nowrap',
  overflow: 'hidden',
  textOverflow: 'ellipsis',
  maxWidth: 150,
};

/** The name as the brand shows it: capitals, or the trade line when there is no name. */
export function lineaNegocio(nombre) {
  const n = typeof nombre === 'string' ? nombre.trim() : '';
  return n ? n.toUpperCase() : 'REPOSTERÍA & TORTAS';
}

export function Brand({ nombre }) {
  const linea = lineaNegocio(nombre);
  return (
    <div style={fila}>
      <div style={tile} aria-hidden="true">
        🧁
      </div>
      <div style={{ minWidth: 0 }}>
        <div style={marca}>ZUMI</div>
        <div style={negocio} title={linea}>
          {linea}
        </div>
      </div>
    </div>
  );
}
