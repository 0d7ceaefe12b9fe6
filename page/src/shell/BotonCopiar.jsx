// Copies a text to the clipboard and says whether it worked. Where the page may not use the
// clipboard, the owner can still select the text in the details and copy it by hand.
import { useState } from 'react';
import { copiarTexto } from './copiar.js';

const ETIQUETAS = { listo: '📋 Copiar detalles', copiado: 'Copiado ✓', no: 'No se pudo copiar: selecciona el texto de los detalles' };

export function BotonCopiar({ texto }) {
  const [estado, setEstado] = useState('listo');
  const copiar = () => copiarTexto(texto).then((ok) => setEstado(ok ? 'copiado' : 'no'));
  return (
    <button type="button" className="btn-secondary" data-testid="fallo-copiar" onClick={copiar}>
      {ETIQUETAS[estado]}
    </button>
  );
}
