// One product on the products screen: photo or icon, category, shop-window stock,
// production hint, price, unit cost and margin, and its two buttons.
import { tono } from '../kit/tonos.js';
import { Card } from '../kit/Card.jsx';
import { fmt, fmtCant, usd } from '../kit/format.js';
import { numero } from '../readers/leer.js';
import { catDe, emojiProducto, fotoDe, nombreDe } from './leer.js';
import { costoUnit, stockOf, tandasPosibles, tieneReceta } from './costos.js';
import { margenTexto, pistaProduccion } from './productoTextos.js';
import { ROJO } from './estilos.js';

export function ProductoFila({ p, ings, onProducir, onEditar }) {
  const foto = fotoDe(p);
  const conReceta = tieneReceta(p);
  const stock = stockOf(p);
  const costo = costoUnit(p, ings);
  const margen = margenTexto(numero(p.price) - costo);
  const pista = conReceta ? pistaProduccion(p, ings) : null;
  const puede = conReceta && tandasPosibles(p, ings) > 0;
  return (
    // Two groups: what the product is, and its figures with its buttons; on a narrow window the
    // second goes under the first, at the right.
    <Card data-testid="producto-fila" data-id={String(p.id)}
      style={{ padding: '12px 16px', display: 'flex', flexWrap: 'wrap', alignItems: 'center', gap: '10px 14px' }}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 14, flex: '1 1 260px', minWidth: 0 }}>
        <div style={{ width: 46, height: 46, flexShrink: 0, display: 'flex', alignItems: 'center', justifyContent: 'center' }}>
          {foto ? (
            <img src={foto} alt="" style={{ width: 46, height: 46, objectFit: 'cover', borderRadius: 11 }} />
          ) : (
            <span style={{ fontSize: 30 }}>{emojiProducto(p)}</span>
          )}
        </div>
        <div style={{ flex: 1, minWidth: 0 }}>
          <div data-testid="producto-nombre" style={{ fontWeight: 700, fontSize: 15 }}>{nombreDe(p)}</div>
          <div data-testid="producto-detalle" style={{ color: 'var(--text3)', fontSize: 12.5, marginTop: 2 }}>
            {`${catDe(p)} · `}
            <span data-testid="producto-stock" style={stock <= 0 ? { color: tono(ROJO), fontWeight: 700 } : null}>{fmtCant(stock)}</span>
            {' en vitrina'}
            {pista ? (
              <>
                {' · '}
                <span data-testid="producto-pista" style={pista.color ? { color: tono(pista.color) } : null}>{pista.texto}</span>
              </>
            ) : null}
          </div>
        </div>
      </div>
      <div style={{ display: 'flex', alignItems: 'center', gap: 10, marginLeft: 'auto', flexShrink: 0 }}>
        <div style={{ textAlign: 'right' }}>
          <div style={{ color: 'var(--accent)', fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 17 }}>
            {`${usd(numero(p.price))}`}
          </div>
          <div data-testid="producto-costo" style={{ color: 'var(--text3)', fontSize: 12, whiteSpace: 'nowrap' }}>
            {`costo ${usd(costo)} · `}
            <span data-testid="producto-margen" style={{ color: tono(margen.color), fontWeight: 700 }}>{margen.texto}</span>
          </div>
        </div>
        {conReceta ? (
          <button type="button" className={puede ? 'btn-primary ph' : 'btn-primary'} data-testid="producto-producir"
            title="Hacer la receta" disabled={!puede} onClick={onProducir} style={{ padding: '9px 12px', fontSize: 13 }}>
            🍞 Producir
          </button>
        ) : null}
        <button type="button" className="btn-secondary" data-testid="producto-editar" title="Editar" onClick={onEditar}
          style={{ padding: '8px 11px' }}>
          ✏️
        </button>
      </div>
    </Card>
  );
}
