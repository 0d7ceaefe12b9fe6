// Recipes and products: the product list with live cost, margin and production hint,
// the search, and the dialogs to edit a product, produce batches or build the menu.
import { useState } from 'react';
import { H } from '../kit/H.jsx';
import { Card } from '../kit/Card.jsx';
import { inp } from '../kit/fieldStyles.js';
import { ProductoFila } from './ProductoFila.jsx';
import { RecetaModal } from './RecetaModal.jsx';
import { ProducirModal } from './ProducirModal.jsx';
import { MenuBuilder } from './MenuBuilder.jsx';
import { leerIngs, leerProductos, nombreDe } from './leer.js';
import { guardarEn, quitarDe } from '../readers/leer.js';
import { sumarVitrina, tomarIngredientes } from './producir.js';
import { confirmar } from '../kit/dialogo.jsx';

const PREGUNTA_BORRAR = '¿Eliminar este producto?';

export function Productos({ productos, setProductos, ings, setIngs, bcv, perfil, imprimir }) {
  const lista = leerProductos(productos);
  const pantry = leerIngs(ings);
  const [busca, setBusca] = useState('');
  // null, or { tipo: 'nuevo' | 'editar' | 'producir' | 'menu', p }
  const [dialogo, setDialogo] = useState(null);
  const cerrar = () => setDialogo(null);

  const q = busca.trim().toLowerCase();
  const vistos = q ? lista.filter((p) => nombreDe(p).toLowerCase().includes(q)) : lista;

  const guardar = (rec) => {
    const original = dialogo?.p;
    setProductos((prev) => guardarEn(leerProductos(prev), rec, original));
    cerrar();
  };
  const borrar = async (p) => {
    if (!(await confirmar({ titulo: 'Eliminar producto', texto: PREGUNTA_BORRAR, verbo: 'Eliminar', peligro: true }))) return;
    setProductos((prev) => quitarDe(leerProductos(prev), p));
    cerrar();
  };
  const producir = (p, n) => {
    setIngs(tomarIngredientes(p, n));
    setProductos(sumarVitrina(p, n));
    cerrar();
  };
  const imprimirMenu = (pagina) => {
    cerrar();
    imprimir(pagina);
  };

  return (
    <div data-screen="productos" style={{ animation: 'fadeUp .4s ease' }}>
      <div className="fila-encabezado">
        <H
          title="Recetas y productos"
          sub="Tus recetas con costo real por unidad, y el stock de vitrina. “Producir” hace la receta: descuenta ingredientes y suma unidades a la vitrina."
        />
        <div style={{ display: 'flex', gap: 10 }}>
          <button type="button" className="btn-secondary" data-testid="menu-generar" disabled={lista.length === 0}
            onClick={() => setDialogo({ tipo: 'menu' })}>
            🖨️ Generar menú
          </button>
          <button type="button" className="btn-primary ph" data-testid="producto-nuevo" onClick={() => setDialogo({ tipo: 'nuevo' })}>
            ＋ Nuevo producto
          </button>
        </div>
      </div>

      <input data-testid="producto-buscar" placeholder="🔍 Buscar…" value={busca} onChange={(e) => setBusca(e.target.value)}
        style={{ ...inp, maxWidth: 280, marginBottom: 14 }} />

      <div style={{ display: 'grid', gap: 10 }}>
        {vistos.map((p, k) => (
          <ProductoFila
            key={`${k}-${String(p.id)}`}
            p={p}
            ings={pantry}
            onProducir={() => setDialogo({ tipo: 'producir', p })}
            onEditar={() => setDialogo({ tipo: 'editar', p })}
          />
        ))}
        {vistos.length === 0 ? (
          <Card data-testid="productos-vacio" style={{ padding: 24, textAlign: 'center', color: 'var(--text3)' }}>
            No hay productos. Toca “＋ Nuevo producto”.
          </Card>
        ) : null}
      </div>

      {dialogo?.tipo === 'nuevo' || dialogo?.tipo === 'editar' ? (
        <RecetaModal
          editando={dialogo.p}
          ings={ings}
          setIngs={setIngs}
          onSave={guardar}
          onClose={cerrar}
          onDelete={dialogo.p ? () => borrar(dialogo.p) : undefined}
        />
      ) : null}
      {dialogo?.tipo === 'producir' ? (
        <ProducirModal producto={dialogo.p} ings={ings} onClose={cerrar} onProducir={(n) => producir(dialogo.p, n)} />
      ) : null}
      {dialogo?.tipo === 'menu' ? (
        <MenuBuilder perfil={perfil} productos={lista} bcv={bcv} onImprimir={imprimirMenu} onClose={cerrar} />
      ) : null}
    </div>
  );
}
