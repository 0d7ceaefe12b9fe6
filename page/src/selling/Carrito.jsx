// The cart panel: its title with the units, one line per product with its quantity buttons,
// and below them the charge section.
import { AMBAR, ROJO, tono } from '../kit/tonos.js';
import { useState } from 'react';
import { Card } from '../kit/Card.jsx';
import { inp } from '../kit/fieldStyles.js';
import { fmt, usd } from '../kit/format.js';
import { enTope, leerCantidad } from './carrito.js';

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

const campoQty = { ...inp, width: 46, padding: '5px 4px', fontSize: 14, fontWeight: 700, textAlign: 'center', flexShrink: 0 };

/**
 * The quantity as a field: a whole number sets the line at once (above `max` it becomes
 * `max`, with the reason beside it); a decimal is refused at once; 0, empty or text wait, and
 * leaving the field puts back the quantity the line had when the field was entered.
 */
function CampoQty({ l, onFijar, setAviso }) {
  const [borrador, setBorrador] = useState(null);
  const [inicio, setInicio] = useState(null);
  const cambiar = (texto) => {
    const r = leerCantidad(texto, l.max);
    setBorrador(r.qty !== null && r.aviso ? String(r.qty) : texto);
    const qty = r.qty ?? (r.aviso && inicio !== null ? inicio : null);
    setAviso(r.aviso ? { texto: r.aviso, qty: qty ?? l.qty } : null);
    if (qty !== null) onFijar(qty);
  };
  const salir = () => {
    if (borrador !== null && inicio !== null && leerCantidad(borrador, l.max).qty === null) onFijar(inicio);
    setBorrador(null);
    setInicio(null);
  };
  return (
    <input data-testid="linea-qty" aria-label="Cantidad" inputMode="numeric" autoComplete="off"
      value={borrador ?? String(l.qty)} onChange={(e) => cambiar(e.target.value)}
      onFocus={(e) => {
        setInicio(l.qty);
        e.target.select();
      }}
      onBlur={salir}
      onKeyDown={(e) => {
        if (e.key === 'Enter') e.currentTarget.blur();
      }}
      style={campoQty} />
  );
}

function Linea({ l, onMas, onMenos, onQuitar, onFijar }) {
  const tope = enTope(l);
  // The reason a typed quantity was cut or refused, shown while the line keeps that quantity.
  const [aviso, setAviso] = useState(null);
  const avisoVigente = aviso && aviso.qty === l.qty ? aviso.texto : '';
  return (
    <div data-testid="carrito-linea" data-id={String(l.productId)}
      style={{ display: 'flex', alignItems: 'center', gap: 8, padding: '9px 0', borderBottom: '1px solid var(--line)' }}>
      <div style={{ flex: 1, minWidth: 0 }}>
        <div style={{ fontWeight: 700, fontSize: 13.5, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}>
          {`${l.emoji} ${l.name}`}
        </div>
        <div style={{ color: 'var(--text3)', fontSize: 12 }}>
          {`${usd(l.price)} c/u · `}
          <b data-testid="linea-total" style={{ color: 'var(--text)' }}>{`${usd(l.price * l.qty)}`}</b>
        </div>
        {avisoVigente ? (
          <div data-testid="linea-aviso" role="status" style={{ color: tono(AMBAR), fontSize: 11.5, fontWeight: 600 }}>{avisoVigente}</div>
        ) : null}
      </div>
      <button type="button" data-testid="linea-menos" aria-label="Quitar una" onClick={onMenos} style={botonQty(true)}>−</button>
      <CampoQty l={l} onFijar={onFijar} setAviso={setAviso} />
      <button type="button" data-testid="linea-mas" aria-label="Agregar una" disabled={tope} onClick={onMas} style={botonQty(!tope)}>+</button>
      <button type="button" data-testid="linea-quitar" aria-label="Quitar del carrito" onClick={onQuitar}
        style={{ ...botonQty(true), border: 'none', background: 'transparent', color: tono(ROJO), fontSize: 18 }}>
        ×
      </button>
    </div>
  );
}

const botonCabecera = {
  padding: '5px 10px',
  borderRadius: 9,
  border: '1px solid var(--line)',
  background: 'var(--surface2)',
  color: 'var(--text2)',
  fontSize: 12.5,
  fontWeight: 700,
  cursor: 'pointer',
  flexShrink: 0,
};

/**
 * A column of its own: the title, the lines and the charge choices (`children`) scrolling
 * inside it, and at its foot `pie` (the total and "Cobrar"), always in view. `alto` is the
 * room it may take; `onCerrar`, in the narrow layout's sheet, closes it.
 */
export function Carrito({ cart, unidades, onMas, onMenos, onQuitar, onFijar, onVaciar, onCerrar, alto, pie, children, style }) {
  return (
    <Card data-testid="carrito"
      style={{ padding: 0, display: 'flex', flexDirection: 'column', overflow: 'hidden', ...(alto ? { height: alto } : {}), ...style }}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 8, padding: '16px 18px 8px', flexShrink: 0 }}>
        <div data-testid="carrito-titulo" style={{ flex: 1, fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 17 }}>
          {`🧾 Carrito${cart.length > 0 ? ` · ${unidades}` : ''}`}
        </div>
        {cart.length > 0 ? (
          <button type="button" data-testid="carrito-vaciar" onClick={onVaciar} style={botonCabecera}>Vaciar carrito</button>
        ) : null}
        {onCerrar ? (
          <button type="button" data-testid="carrito-cerrar" aria-label="Cerrar el carrito" onClick={onCerrar} style={botonCabecera}>✕</button>
        ) : null}
      </div>
      <div data-testid="carrito-lineas" style={{ flex: '1 1 auto', minHeight: 0, overflowY: 'auto', padding: '0 18px 14px' }}>
        {cart.length === 0 ? (
          <div data-testid="carrito-vacio" style={{ color: 'var(--text3)', fontSize: 13.5, padding: '18px 0', textAlign: 'center' }}>
            Toca productos para agregarlos.
          </div>
        ) : (
          <>
            {cart.map((l) => (
              <Linea key={String(l.productId)} l={l} onMas={() => onMas(l.productId)} onMenos={() => onMenos(l.productId)}
                onQuitar={() => onQuitar(l.productId)} onFijar={(qty) => onFijar(l.productId, qty)} />
            ))}
            {children}
          </>
        )}
      </div>
      {cart.length > 0 && pie ? (
        <div style={{ flexShrink: 0, padding: '10px 18px 16px', borderTop: '1px solid var(--line)', background: 'var(--card)' }}>{pie}</div>
      ) : null}
    </Card>
  );
}
