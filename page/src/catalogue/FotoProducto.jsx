// The product's icon and photo in the editor: the square that opens the icon grid, the
// grid itself, and the buttons that upload or remove a photo.
import { useRef, useState } from 'react';
import { comprimirImg } from '../kit/image.js';
import { eleccionColores } from '../kit/fieldStyles.js';
import { EMOJIS } from './vocab.js';

const cuadro = {
  width: 58,
  height: 58,
  flexShrink: 0,
  borderRadius: 14,
  border: '1px solid var(--line)',
  background: 'var(--surface2)',
  fontSize: 30,
  cursor: 'pointer',
  padding: 0,
  overflow: 'hidden',
};

/** The square button that shows the photo, or the icon without one; a click opens or closes the icon grid. */
export function BotonIcono({ emoji, img, onAlternar }) {
  return (
    <button type="button" data-testid="receta-icono" title="Elegir ícono" onClick={onAlternar} style={cuadro}>
      {img ? <img src={img} alt="" style={{ width: '100%', height: '100%', objectFit: 'cover', display: 'block' }} /> : emoji}
    </button>
  );
}

export function IconoGrid({ emoji, onElegir }) {
  return (
    <div style={{ display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(42px, 1fr))', gap: 6, margin: '10px 0 4px' }}>
      {EMOJIS.map((e) => (
        <button
          key={e}
          type="button"
          aria-pressed={e === emoji}
          onClick={() => onElegir(e)}
          style={{
            height: 42,
            fontSize: 22,
            borderRadius: 10,
            ...eleccionColores(e === emoji),
            cursor: 'pointer',
          }}
        >
          {e}
        </button>
      ))}
    </div>
  );
}

/** "Subir foto" / "Cambiar foto" and "× Quitar foto"; a file that is not an image changes nothing. */
export function BotonesFoto({ img, setImg }) {
  const campo = useRef(null);
  const elegir = (e) => {
    const archivo = e.target.files?.[0];
    e.target.value = ''; // the same file can be chosen again
    if (archivo) comprimirImg(archivo, (url) => url && setImg(url));
  };
  return (
    <div style={{ display: 'flex', gap: 8, margin: '10px 0 14px', flexWrap: 'wrap' }}>
      <input ref={campo} type="file" accept="image/*" data-testid="receta-foto-campo" aria-label="Archivo de la foto"
        tabIndex={-1} style={{ display: 'none' }} onChange={elegir} />
      <button type="button" className="btn-secondary" data-testid="receta-foto" onClick={() => campo.current?.click()}
        style={{ padding: '8px 12px', fontSize: 13 }}>
        📷 {img ? 'Cambiar foto' : 'Subir foto'}
      </button>
      {img ? (
        <button type="button" className="btn-danger" data-testid="receta-quitar-foto" onClick={() => setImg('')}
          style={{ padding: '8px 12px', fontSize: 13 }}>
          × Quitar foto
        </button>
      ) : null}
    </div>
  );
}

/** Whether the icon grid is open; the grid closes when an icon is chosen. */
export function useGridIconos() {
  const [abierto, setAbierto] = useState(false);
  return [abierto, () => setAbierto((x) => !x), () => setAbierto(false)];
}
