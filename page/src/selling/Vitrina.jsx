// The shop window of the register: search, category chips and one tile per product.
import { tono } from '../kit/tonos.js';
import { Card } from '../kit/Card.jsx';
import { inp } from '../kit/fieldStyles.js';
import { fmt, fmtCant, bs, usd } from '../kit/format.js';
import { stockOf } from '../catalogue/costos.js';
import { numero } from '../readers/leer.js';
import { emojiProducto, fotoDe, nombreDe } from '../catalogue/leer.js';
import { chip as estiloChip, ROJO } from '../catalogue/estilos.js';
import { disponibles } from './carrito.js';
import { chipsCategorias, filtrarProductos } from './vitrina.js';
import { Tecla } from './Tecla.jsx';

function Tile({ p, rest, bcv, onTocar }) {
  const foto = fotoDe(p);
  const agotado = stockOf(p) <= 0;
  const precio = numero(p.price);
  return (
    <button type="button" data-testid="vender-tile" data-id={String(p.id)} disabled={rest <= 0} onClick={onTocar}
      className={rest > 0 ? 'ph' : undefined}
      style={{
        display: 'flex', flexDirection: 'column', alignItems: 'stretch', gap: 4, padding: 12, textAlign: 'left',
        background: 'var(--card)', border: '1px solid var(--line)', borderRadius: 14, boxShadow: 'var(--sh2)',
        color: 'var(--text)', opacity: agotado ? 0.5 : 1, cursor: rest > 0 ? 'pointer' : 'not-allowed', minWidth: 0,
      }}>
      <div style={{ height: 96, display: 'flex', alignItems: 'center', justifyContent: 'center' }}>
        {foto ? (
          <img src={foto} alt="" style={{ maxWidth: '100%', height: 96, objectFit: 'contain', borderRadius: 10 }} />
        ) : (
          <span style={{ fontSize: 46 }}>{emojiProducto(p)}</span>
        )}
      </div>
      <div style={{ fontWeight: 700, fontSize: 14, lineHeight: 1.3 }}>{nombreDe(p)}</div>
      <div style={{ color: 'var(--accent)', fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 17 }}>{`${usd(precio)}`}</div>
      <div style={{ color: 'var(--text3)', fontSize: 12 }}>{`${bs(precio * bcv)}`}</div>
      <div data-testid="tile-disp" style={{ fontSize: 12, fontWeight: 600, color: tono(agotado ? ROJO : 'var(--text2)') }}>
        {agotado ? 'Agotado' : `${fmtCant(rest)} disp.`}
      </div>
    </button>
  );
}

// The keys of the search, at its right edge: how to reach it, then Esc, and Enter while it
// would add the one product that matches.
function PistaBuscar({ busca, unico }) {
  const teclas = busca === '' ? ['/', 'F2'] : [...(unico ? ['Enter'] : []), 'Esc'];
  return (
    <span data-testid="buscar-pista" aria-hidden="true"
      style={{ position: 'absolute', right: 10, top: 0, bottom: 0, display: 'flex', alignItems: 'center', gap: 4, pointerEvents: 'none' }}>
      {teclas.map((k) => (
        <Tecla key={k}>{k}</Tecla>
      ))}
    </span>
  );
}

/** `accion`, when given, stands at the search's right (the register's return). */
export function Vitrina({ productos, cart, bcv, busca, setBusca, chip, setChip, onTocar, buscarRef, accion = null }) {
  const vistos = filtrarProductos(productos, chip, busca);
  return (
    <div style={{ minWidth: 0 }}>
      <div style={{ display: 'flex', gap: 8, marginBottom: 12 }}>
        <div style={{ position: 'relative', flex: 1, minWidth: 0 }}>
          <input ref={buscarRef} data-testid="vender-buscar" placeholder="🔍 Buscar producto…" value={busca}
            onChange={(e) => setBusca(e.target.value)} style={{ ...inp, paddingRight: 110 }} />
          <PistaBuscar busca={busca} unico={vistos.length === 1 && disponibles(cart, vistos[0]) > 0} />
        </div>
        {accion}
      </div>
      <div style={{ display: 'flex', gap: 6, flexWrap: 'wrap', marginBottom: 14 }}>
        {chipsCategorias(productos).map((c) => (
          <button key={c} type="button" data-testid="vender-chip" data-cat={c} aria-pressed={c === chip} onClick={() => setChip(c)}
            style={estiloChip(c === chip)}>
            {c}
          </button>
        ))}
      </div>
      {vistos.length > 0 ? (
        <div style={{ display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(140px, 1fr))', gap: 12 }}>
          {vistos.map((p, k) => (
            <Tile key={`${k}-${String(p.id)}`} p={p} rest={disponibles(cart, p)} bcv={bcv} onTocar={() => onTocar(p)} />
          ))}
        </div>
      ) : (
        <Card data-testid="vender-vacio" style={{ padding: 24, textAlign: 'center', color: 'var(--text3)' }}>
          No hay productos en vitrina. Créalos en 🧁 Recetas y productos.
        </Card>
      )}
    </div>
  );
}
