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
import { chipsCategorias, filtrarProductos, moverEnRejilla, vecinoHabilitado } from './vitrina.js';
import { useEffect, useRef, useState } from 'react';
import { Tecla } from './Tecla.jsx';

function Tile({ p, rest, bcv, onTocar, k, enTurno, onFoco }) {
  const foto = fotoDe(p);
  const agotado = stockOf(p) <= 0;
  const precio = numero(p.price);
  return (
    <button type="button" data-testid="vender-tile" data-id={String(p.id)} data-k={k} disabled={rest <= 0} onClick={onTocar}
      tabIndex={enTurno ? 0 : -1} onFocus={onFoco} className={rest > 0 ? 'ph' : undefined}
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

// The tiles as one stop of Tab: the arrow keys move through them (Home and End to the ends),
// Enter or Space adds the one with the focus, and a tile that took its last unit hands the
// focus to its neighbour instead of dropping it.
function Rejilla({ vistos, cart, bcv, onTocar, buscarRef }) {
  const caja = useRef(null);
  const [turno, setTurno] = useState(0);
  const habilitado = (k) => k >= 0 && k < vistos.length && disponibles(cart, vistos[k]) > 0;
  // The tile Tab stops at: the last one that had the focus while it still takes a tap.
  const enTurno = habilitado(turno) ? turno : vecinoHabilitado(turno, vistos.length, habilitado) ?? -1;
  const tile = (k) => caja.current?.querySelector(`[data-k="${k}"]`);

  // A tile tapped for its last unit, while it had the focus: the focus goes on to its
  // neighbour (or back to the search), never down to the page.
  const tocado = useRef(null);
  useEffect(() => {
    const k = tocado.current;
    tocado.current = null;
    if (k === null || habilitado(k)) return;
    const activo = document.activeElement;
    if (activo && activo !== document.body && activo.id !== 'contenido' && activo !== tile(k)) return;
    const vecino = vecinoHabilitado(k, vistos.length, habilitado);
    if (vecino !== null) tile(vecino)?.focus();
    else buscarRef?.current?.focus();
  });

  const alTeclear = (e) => {
    const k = Number(e.target?.dataset?.k);
    if (!Number.isInteger(k)) return;
    const tiles = [...(caja.current?.querySelectorAll('[data-k]') ?? [])];
    const columnas = tiles.filter((t) => t.offsetTop === tiles[0]?.offsetTop).length;
    const destino = moverEnRejilla(k, e.key, vistos.length, columnas, habilitado);
    if (destino === null) return;
    e.preventDefault();
    tile(destino)?.focus();
  };

  return (
    <div ref={caja} role="group" aria-label="Productos" onKeyDown={alTeclear}
      style={{ display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(140px, 1fr))', gap: 12 }}>
      {vistos.map((p, k) => (
        <Tile key={`${k}-${String(p.id)}`} k={k} p={p} rest={disponibles(cart, p)} bcv={bcv}
          onTocar={(e) => {
            if (e.currentTarget === document.activeElement) tocado.current = k;
            onTocar(p);
          }}
          enTurno={k === enTurno} onFoco={() => setTurno(k)} />
      ))}
    </div>
  );
}

/** The first tile that takes a tap, for the search's ↓ key. */
function primerTile(desde) {
  const tiles = desde?.closest('[data-screen]')?.querySelectorAll('[data-testid="vender-tile"]:not(:disabled)');
  return tiles?.[0] ?? null;
}

/**
 * `accion`, when given, stands at the search's right (the register's return). `pistas` false
 * leaves out the search's keys, where the narrow search needs their room for its own words.
 */
export function Vitrina({ productos, cart, bcv, busca, setBusca, chip, setChip, onTocar, buscarRef, accion = null, pistas = true }) {
  const vistos = filtrarProductos(productos, chip, busca);
  return (
    <div style={{ minWidth: 0 }}>
      <div style={{ display: 'flex', gap: 8, marginBottom: 12 }}>
        <div style={{ position: 'relative', flex: 1, minWidth: 0 }}>
          <input ref={buscarRef} data-testid="vender-buscar" placeholder="🔍 Buscar producto…" aria-label="Buscar producto" value={busca}
            onChange={(e) => setBusca(e.target.value)} style={{ ...inp, paddingRight: pistas ? 110 : 12 }}
            onKeyDown={(e) => {
              // ↓ from the search goes to the tiles.
              if (e.key !== 'ArrowDown') return;
              const t = primerTile(e.target);
              if (!t) return;
              e.preventDefault();
              t.focus();
            }} />
          {pistas ? <PistaBuscar busca={busca} unico={vistos.length === 1 && disponibles(cart, vistos[0]) > 0} /> : null}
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
        <Rejilla vistos={vistos} cart={cart} bcv={bcv} onTocar={onTocar} buscarRef={buscarRef} />
      ) : (
        <Card data-testid="vender-vacio" style={{ padding: 24, textAlign: 'center', color: 'var(--text3)' }}>
          No hay productos en vitrina. Créalos en 🧁 Recetas y productos.
        </Card>
      )}
    </div>
  );
}
