// The printed price menu: the business header, one section per category and the footer.
// Pure black on white, text and rules: printers lay grey down as a faint dither.
import { texto } from '../readers/leer.js';
import { nombreDe } from './leer.js';
import { cabeceraMenu, pieMenu, precioMenu, seccionesMenu, tituloMenu } from './menu.js';

const TITULOS = "'Outfit', 'DM Sans', sans-serif";

function Fila({ p, moneda, bcv }) {
  const icono = texto(p.emoji);
  return (
    <div style={{ display: 'flex', justifyContent: 'space-between', alignItems: 'baseline', gap: 12, padding: '4px 0', fontSize: 13 }}>
      <span>{`${icono ? `${icono} ` : ''}${nombreDe(p)}`}</span>
      <span style={{ fontWeight: 700, whiteSpace: 'nowrap' }}>{precioMenu(p, moneda, bcv)}</span>
    </div>
  );
}

export function MenuImprimible({ perfil, productos, moneda, bcv, titulo }) {
  const cab = cabeceraMenu(perfil);
  return (
    <div data-testid="menu-imprimible"
      style={{ fontFamily: "'DM Sans', sans-serif", color: '#000', background: '#fff', padding: '4mm 6mm', boxSizing: 'border-box', width: '100%' }}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 14, borderBottom: '2px solid #000', paddingBottom: 10, marginBottom: 14 }}>
        {cab.logo ? <img src={cab.logo} alt="" style={{ width: 64, height: 64, objectFit: 'contain' }} /> : null}
        <div style={{ flex: 1, minWidth: 0 }}>
          <div style={{ fontFamily: TITULOS, fontWeight: 800, fontSize: 24, lineHeight: 1.15 }}>{cab.nombre}</div>
          <div style={{ fontSize: 11, minHeight: 13 }}>{cab.detalles}</div>
        </div>
        <div style={{ fontFamily: TITULOS, fontWeight: 700, fontSize: 16 }}>{tituloMenu(titulo)}</div>
      </div>
      {seccionesMenu(productos).map((s) => (
        <div key={s.cat} style={{ breakInside: 'avoid', pageBreakInside: 'avoid', marginBottom: 14 }}>
          <div style={{ fontFamily: TITULOS, fontWeight: 800, fontSize: 15, letterSpacing: '0.04em', textTransform: 'uppercase',
            borderBottom: '1px solid #000', paddingBottom: 3, marginBottom: 4 }}>
            {s.cat.toUpperCase()}
          </div>
          {s.productos.map((p, k) => (
            <Fila key={`${k}-${String(p.id)}`} p={p} moneda={moneda} bcv={bcv} />
          ))}
        </div>
      ))}
      <div style={{ borderTop: '1px solid #000', paddingTop: 6, marginTop: 10, fontSize: 10 }}>
        {pieMenu(moneda, bcv)}
      </div>
    </div>
  );
}

