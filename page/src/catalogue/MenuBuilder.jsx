// Builds the price menu: currency, title and which products go on it.
import { useState } from 'react';
import { Modal } from '../kit/Modal.jsx';
import { eleccionColores, inp, lab } from '../kit/fieldStyles.js';
import { Toggle } from '../kit/Toggle.jsx';
import { fmt, usd } from '../kit/format.js';
import { MenuImprimible } from './MenuImprimible.jsx';
import { MONEDAS, incluidos, seccionesMenu } from './menu.js';
import { numero, texto } from '../readers/leer.js';
import { leerProductos, nombreDe } from './leer.js';

export function MenuBuilder({ perfil, productos, bcv, onImprimir, onClose }) {
  const [moneda, setMoneda] = useState('usd');
  const [titulo, setTitulo] = useState('Carta');
  const [excluidos, setExcluidos] = useState(() => new Set());
  const lista = leerProductos(productos);
  const elegidos = incluidos(lista, excluidos);
  const n = elegidos.length;

  const alternar = (id) =>
    setExcluidos((ex) => {
      const nuevo = new Set(ex);
      if (nuevo.has(id)) nuevo.delete(id);
      else nuevo.add(id);
      return nuevo;
    });

  const imprimir = () =>
    onImprimir(<MenuImprimible perfil={perfil} productos={elegidos} moneda={moneda} bcv={bcv} titulo={titulo} />);

  const footer = (
    <button
      type="button"
      data-testid="menu-imprimir"
      disabled={n === 0}
      onClick={imprimir}
      style={{
        flex: 1,
        padding: '12px 16px',
        borderRadius: 11,
        border: 'none',
        fontWeight: 800,
        fontSize: 14,
        background: n === 0 ? 'var(--surface2)' : 'var(--accent)',
        color: n === 0 ? 'var(--text4)' : 'var(--on-accent)',
        cursor: n === 0 ? 'not-allowed' : 'pointer',
      }}
    >
      {`🖨️ Imprimir / Guardar PDF (${n})`}
    </button>
  );

  return (
    <Modal title="Generar menú 🖨️" onClose={onClose} footer={footer} max={560}>
      <div data-testid="menu-builder">
        <span style={lab}>Moneda</span>
        <div style={{ display: 'flex', gap: 8, marginBottom: 14 }}>
          {MONEDAS.map((m) => {
            const elegida = m.id === moneda;
            return (
              <button key={m.id} type="button" data-testid={`menu-moneda-${m.id}`} aria-pressed={elegida} onClick={() => setMoneda(m.id)}
                style={{ flex: 1, padding: '10px 12px', borderRadius: 10, fontWeight: 700, cursor: 'pointer',
                  ...eleccionColores(elegida) }}>
                {m.texto}
              </button>
            );
          })}
        </div>

        <label style={lab} htmlFor="menu-titulo">Título</label>
        <input id="menu-titulo" data-testid="menu-titulo" value={titulo} onChange={(e) => setTitulo(e.target.value)}
          style={{ ...inp, marginBottom: 14 }} />

        <span style={lab}>
          Incluir en el menú{' '}
          <span style={{ textTransform: 'none', fontWeight: 600 }}>(destilda lo que no quieras)</span>
        </span>
        {seccionesMenu(lista).map((s) => (
          <div key={s.cat} style={{ marginBottom: 10 }}>
            <div style={{ fontSize: 12, fontWeight: 800, color: 'var(--text3)', margin: '6px 0 4px' }}>{s.cat}</div>
            {s.productos.map((p, k) => {
              const icono = texto(p.emoji);
              return (
                <label key={`${k}-${String(p.id)}`} data-testid="menu-fila"
                  style={{ display: 'flex', alignItems: 'center', gap: 10, padding: '7px 10px', borderRadius: 9, cursor: 'pointer',
                    background: 'var(--surface2)', marginBottom: 4 }}>
                  <Toggle on={!excluidos.has(p.id)} onChange={() => alternar(p.id)} />
                  <span style={{ flex: 1 }}>{`${icono ? `${icono} ` : ''}${nombreDe(p)}`}</span>
                  <span style={{ color: 'var(--text2)', fontWeight: 700 }}>{`${usd(numero(p.price))}`}</span>
                </label>
              );
            })}
          </div>
        ))}
      </div>
    </Modal>
  );
}
