// The pantry: every ingredient with its cost and stock, the pantry's value, running-low
// marks, and the editor to add, change, restock or delete an item.
import { tono } from '../kit/tonos.js';
import { useState } from 'react';
import { H } from '../kit/H.jsx';
import { Card } from '../kit/Card.jsx';
import { usd } from '../kit/format.js';
import { IngModal } from './IngModal.jsx';
import { CompraModal } from './CompraModal.jsx';
import { aplicarCompra, gastoDeCompra } from './compra.js';
import { leerIngs, emojiIng, nombreDe } from './leer.js';
import { guardarEn, quitarDe } from '../readers/leer.js';
import { costoIngTxt, stockIngTxt } from './ingTextos.js';
import { quedaPoco, valorDespensa } from './costos.js';
import { AMBAR } from './estilos.js';
import { confirmar } from '../kit/dialogo.jsx';

const PREGUNTA_BORRAR = '¿Eliminar este ingrediente? Las recetas que lo usan quedarán incompletas.';

function FilaIng({ ing, onEditar, onComprar }) {
  const bajo = quedaPoco(ing);
  return (
    <Card data-testid="ing-fila" style={{ padding: '12px 16px', display: 'flex', alignItems: 'center', gap: 14 }}>
      <div style={{ fontSize: 26, width: 34, textAlign: 'center' }}>{emojiIng(ing)}</div>
      <div style={{ flex: 1, minWidth: 0 }}>
        <div style={{ fontWeight: 700, fontSize: 15 }}>{nombreDe(ing)}</div>
        <div style={{ color: 'var(--text3)', fontSize: 12.5, marginTop: 2 }}>{costoIngTxt(ing)}</div>
      </div>
      <div style={{ textAlign: 'right' }}>
        <div data-testid="ing-stock-txt" style={{ fontWeight: 700, color: tono(bajo ? AMBAR : 'var(--text)') }}>
          {stockIngTxt(ing)}
        </div>
        {bajo ? <div style={{ color: tono(AMBAR), fontSize: 11.5, fontWeight: 700 }}>¡Queda poco!</div> : null}
      </div>
      <button type="button" className="btn-secondary" data-testid="ing-compra" title="Registrar una compra de este ingrediente"
        onClick={onComprar} style={{ padding: '8px 11px', whiteSpace: 'nowrap' }}>
        ➕ Compra
      </button>
      <button type="button" className="btn-secondary" data-testid="ing-editar" title="Editar" onClick={onEditar}
        style={{ padding: '8px 11px' }}>
        ✏️
      </button>
    </Card>
  );
}

export function Ingredientes({ ings, setIngs, setGastos = () => {} }) {
  const lista = leerIngs(ings);
  // null: no dialog; { nuevo: true }; or { ing } being edited.
  const [dialogo, setDialogo] = useState(null);
  const cerrar = () => setDialogo(null);

  const guardar = (rec) => {
    setIngs((prev) => guardarEn(leerIngs(prev), rec, dialogo?.ing));
    cerrar();
  };
  // The stock, the cost and the expense change in the same step.
  const comprar = (ing, c, method) => {
    setIngs(aplicarCompra(ing, c));
    if (method) {
      const g = gastoDeCompra(ing, c, method, Date.now());
      setGastos((prev) => [g, ...(Array.isArray(prev) ? prev : [])]);
    }
    cerrar();
  };
  const borrar = async (ing) => {
    if (!(await confirmar({ titulo: 'Eliminar ingrediente', texto: PREGUNTA_BORRAR, verbo: 'Eliminar', peligro: true }))) return;
    setIngs((prev) => quitarDe(leerIngs(prev), ing));
    cerrar();
  };

  return (
    <div data-screen="ingredientes" style={{ animation: 'fadeUp .4s ease' }}>
      <div className="fila-encabezado">
        <H
          title="Ingredientes"
          sub="Tu despensa: cada ingrediente con su costo por unidad. Al producir un producto, se descuentan solos."
        />
        <button type="button" className="btn-primary ph" data-testid="ing-nuevo" onClick={() => setDialogo({ nuevo: true })}>
          ＋ Nuevo ingrediente
        </button>
      </div>

      <Card style={{ padding: '12px 16px', marginBottom: 14, display: 'inline-block' }}>
        Valor de la despensa: <b data-testid="despensa-valor">{`${usd(valorDespensa(lista))}`}</b>
      </Card>

      <div style={{ display: 'grid', gap: 10 }}>
        {lista.map((ing, k) => (
          <FilaIng key={`${k}-${String(ing.id)}`} ing={ing} onEditar={() => setDialogo({ ing })}
            onComprar={() => setDialogo({ compra: ing })} />
        ))}
        {lista.length === 0 ? (
          <Card style={{ padding: 24, textAlign: 'center', color: 'var(--text3)' }}>
            Sin ingredientes. Toca “＋ Nuevo ingrediente”.
          </Card>
        ) : null}
      </div>

      {dialogo?.compra ? (
        <CompraModal ing={dialogo.compra} onClose={cerrar} onComprar={(c, method) => comprar(dialogo.compra, c, method)} />
      ) : null}
      {dialogo && !dialogo.compra ? (
        <IngModal
          editando={dialogo.ing}
          onSave={guardar}
          onClose={cerrar}
          onDelete={dialogo.ing ? () => borrar(dialogo.ing) : undefined}
        />
      ) : null}
    </div>
  );
}
