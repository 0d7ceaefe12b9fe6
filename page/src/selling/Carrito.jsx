// The cart panel: its title with the units, one line per product with its quantity buttons,
// and below them the charge section.
import { Card } from '../kit/Card.jsx';
import { fmt } from '../kit/format.js';
import { enTope } from './carrito.js';

const botonQty = (activo) => ({
  width: 30,
  height: 30,
  flexShrink: 0,
  borderRadius: 9,
  border: '1px solid var(--line)',
  background: 'var(--surface2)',
  color: activo ? 'var(--text)' : 'var(--text4)',
  opacity: activo ? 1 : 0.45,
  fontSize: 16,
  fontWeight: 700,
  cursor: activo ? 'pointer' : 'not-allowed',
  padding: 0,
});

function Linea({ l, onMas, onMenos, onQuitar }) {
  const tope = enTope(l);
  return (
    <div data-testid="carrito-linea" data-id={String(l.productId)}
      style={{ display: 'flex', alignItems: 'center', gap: 8, padding: '9px 0', borderBottom: '1px solid var(--line)' }}>
      <div style={{ flex: 1, minWidth: 0 }}>
        <div style={{ fontWeight: 700, fontSize: 13.5, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}>
          {`${l.emoji} ${l.name}`}
        </div>
        <div style={{ color: 'var(--text3)', fontSize: 12 }}>{`$${fmt(l.price)} c/u`}</div>
      </div>
      <button type="button" data-testid="linea-menos" aria-label="Quitar una" onClick={onMenos} style={botonQty(true)}>−</button>
      <span data-testid="linea-qty" style={{ minWidth: 22, textAlign: 'center', fontWeight: 700 }}>{l.qty}</span>
      <button type="button" data-testid="linea-mas" aria-label="Agregar una" disabled={tope} onClick={onMas} style={botonQty(!tope)}>+</button>
      <button type="button" data-testid="linea-quitar" aria-label="Quitar del carrito" onClick={onQuitar}
        style={{ ...botonQty(true), border: 'none', background: 'transparent', color: '#E5484D', fontSize: 18 }}>
        ×
      </button>
    </div>
  );
}

export function Carrito({ cart, unidades, onMas, onMenos, onQuitar, children }) {
  return (
    <Card data-testid="carrito" style={{ padding: 18, position: 'sticky', top: 18 }}>
      <div data-testid="carrito-titulo" style={{ fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 17, marginBottom: 6 }}>
        {`🧾 Carrito${cart.length > 0 ? ` · ${unidades}` : ''}`}
      </div>
      {cart.length === 0 ? (
        <div data-testid="carrito-vacio" style={{ color: 'var(--text3)', fontSize: 13.5, padding: '18px 0', textAlign: 'center' }}>
          Toca productos para agregarlos.
        </div>
      ) : (
        <>
          {cart.map((l) => (
            <Linea key={String(l.productId)} l={l} onMas={() => onMas(l.productId)} onMenos={() => onMenos(l.productId)}
              onQuitar={() => onQuitar(l.productId)} />
          ))}
          {children}
        </>
      )}
    </Card>
  );
}
