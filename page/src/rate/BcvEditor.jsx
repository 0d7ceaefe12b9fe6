import { useEffect, useRef, useState } from 'react';
import { inp } from '../kit/fieldStyles.js';
import { textoTasa } from './tasa.js';
import { estadoBotonBcv, tasaAGuardar } from './bcvEditorState.js';
import { VERDE } from '../kit/tonos.js';

const MS_GUARDADO = 1800;

const BOTON = {
  guardado: {
    texto: '✓ Tasa guardada',
    className: '',
    style: { background: VERDE, color: '#0B1018', border: 'none', fontWeight: 800, cursor: 'pointer' },
  },
  cambiado: { texto: 'Guardar tasa', className: 'btn-primary ph', style: {} },
  sinCambios: {
    texto: 'Sin cambios',
    className: '',
    style: { background: 'var(--card)', color: 'var(--text4)', border: '1px solid var(--line)', fontWeight: 700, cursor: 'default' },
  },
};

/** Editor of the exchange rate in force (`value`); `onChange` receives the new rate. */
export function BcvEditor({ value, onChange }) {
  const [texto, setTexto] = useState(() => textoTasa(value));
  const [guardado, setGuardado] = useState(false);
  const reloj = useRef(null);

  useEffect(() => () => clearTimeout(reloj.current), []);

  function terminarGuardado() {
    clearTimeout(reloj.current);
    setGuardado(false);
  }

  // Enter saves even an unchanged rate, so the owner sees it confirmed.
  function guardar() {
    const v = tasaAGuardar(texto);
    if (v === null) {
      setTexto(textoTasa(value));
      return;
    }
    onChange(v);
    setTexto(textoTasa(v));
    setGuardado(true);
    clearTimeout(reloj.current);
    reloj.current = setTimeout(() => setGuardado(false), MS_GUARDADO);
  }

  const estado = estadoBotonBcv(texto, value, guardado);
  const boton = BOTON[estado];

  return (
    <div style={{ background: 'var(--surface2)', border: '1px solid var(--line)', borderRadius: 11, padding: 14 }}>
      <div style={{ fontSize: 11, fontWeight: 700, color: 'var(--text3)', textTransform: 'uppercase', letterSpacing: 0.4, marginBottom: 10 }}>
        💱 Tasa BCV (Bs por $)
      </div>
      <div style={{ display: 'flex', alignItems: 'center', gap: 8 }}>
        <span style={{ color: 'var(--text2)', fontWeight: 700 }}>Bs</span>
        <input
          type="text"
          inputMode="decimal"
          aria-label="Tasa BCV"
          data-testid="bcv-campo"
          value={texto}
          onChange={(e) => {
            setTexto(e.target.value);
            terminarGuardado();
          }}
          onKeyDown={(e) => {
            if (e.key === 'Enter') guardar();
          }}
          style={{
            ...inp,
            flex: 1,
            minWidth: 0,
            textAlign: 'center',
            fontFamily: 'var(--font-title)',
            fontWeight: 700,
            fontSize: 16,
            background: 'var(--card)',
          }}
        />
        <span style={{ color: 'var(--text2)', fontWeight: 700 }}>/ $</span>
      </div>
      <button
        type="button"
        data-testid="bcv-boton"
        className={boton.className || undefined}
        disabled={estado === 'sinCambios'}
        onClick={guardar}
        style={{ width: '100%', marginTop: 10, padding: '11px 16px', borderRadius: 11, fontFamily: 'inherit', fontSize: 14, ...boton.style }}
      >
        {boton.texto}
      </button>
      <div style={{ marginTop: 8, fontSize: 11.5, color: 'var(--text4)', textAlign: 'center' }}>
        Al guardar, todos los precios en Bs se recalculan.
      </div>
    </div>
  );
}
