// The shop profile printed on the receipts: its fields, stored at every keystroke, and the logo.
import { useRef } from 'react';
import { inp, lab } from '../kit/fieldStyles.js';
import { leerPerfil } from '../settings/defaults.js';
import { reducirLogo } from './logo.js';
import { Eleccion } from '../kit/Eleccion.jsx';
import { rolloDe } from '../print/papel.js';
import { archivoOculto, fila, nota, texto, textoRojo } from './estilos.js';

const CAMPOS = [
  { campo: 'nombre', label: 'Nombre de la tienda', ph: 'Ej: Dulce Tentación', ancho: true },
  { campo: 'rif', label: 'RIF (opcional)', ph: 'J-12345678-9' },
  { campo: 'tel', label: 'Teléfono', ph: '0412-0000000' },
  { campo: 'dir', label: 'Dirección', ph: 'C.C. Ejemplo, local 12, Valencia', ancho: true },
  { campo: 'ig', label: 'Instagram (opcional)', ph: '@dulcetentacion', ancho: true },
  { campo: 'codigoPais', label: 'Código de país (WhatsApp)', ph: '58', nota: 'Va delante de los números locales.' },
];

const grilla = { display: 'grid', gridTemplateColumns: 'repeat(2, minmax(0, 1fr))', gap: 12 };
const vista = {
  width: 54, height: 54, flexShrink: 0, borderRadius: 10, background: '#fff', display: 'flex',
  alignItems: 'center', justifyContent: 'center', overflow: 'hidden',
};
const sinLogo = {
  ...vista, background: 'transparent', border: '1px dashed var(--line)', color: 'var(--text4)', fontSize: 11, textAlign: 'center',
};

export function PerfilTienda({ perfil, setPerfil }) {
  const p = leerPerfil(perfil);
  const archivo = useRef(null);
  const cambiar = (campo, valor) => setPerfil((prev) => ({ ...leerPerfil(prev), [campo]: valor }));

  const elegirLogo = (e) => {
    const input = e.target;
    const file = input.files?.[0];
    if (file) reducirLogo(file, (logo) => cambiar('logo', logo));
    input.value = '';
  };

  return (
    <>
      <p style={texto}>Estos datos personalizan tu sistema y salen en el encabezado de los recibos impresos.</p>
      <div style={grilla}>
        {CAMPOS.map(({ campo, label, ph, ancho, nota: ayuda }) => (
          <label key={campo} style={{ gridColumn: ancho ? '1 / -1' : undefined, minWidth: 0 }}>
            <span style={lab}>{label}</span>
            <input
              data-testid={`perfil-${campo}`}
              style={inp}
              value={p[campo]}
              placeholder={ph}
              onChange={(e) => cambiar(campo, e.target.value)}
            />
            {ayuda ? <span style={{ ...nota, display: 'block', marginTop: 4 }}>{ayuda}</span> : null}
          </label>
        ))}
      </div>
      <div style={{ marginTop: 14 }}>
        <span style={lab}>Logo (sale en el recibo)</span>
        <div style={fila}>
          {p.logo ? (
            <div style={vista}>
              <img data-testid="perfil-logo" src={p.logo} alt="Logo" style={{ maxWidth: '100%', maxHeight: '100%', objectFit: 'contain' }} />
            </div>
          ) : (
            <div style={sinLogo}>sin logo</div>
          )}
          <button type="button" className="btn-secondary" data-testid="logo-elegir" onClick={() => archivo.current?.click()}>
            {p.logo ? 'Cambiar logo' : 'Subir logo'}
          </button>
          {p.logo ? (
            <button type="button" style={textoRojo} data-testid="logo-quitar" onClick={() => cambiar('logo', '')}>
              Quitar
            </button>
          ) : null}
          {/* Reached through its button: no Tab stop of its own, where the focus would vanish. */}
          <input ref={archivo} type="file" accept="image/*" data-testid="logo-archivo" aria-label="Archivo del logo" tabIndex={-1}
            style={archivoOculto} onChange={elegirLogo} />
        </div>
      </div>
      <div style={{ marginTop: 14 }} role="group" aria-labelledby="perfil-papel">
        <span id="perfil-papel" style={lab}>Ancho del papel</span>
        <div style={fila}>
          {[80, 58].map((mm) => (
            <Eleccion key={mm} data-testid={`papel-${mm}`} elegido={rolloDe(p).ancho === mm} onClick={() => cambiar('papel', String(mm))}>
              {`${mm} mm`}
            </Eleccion>
          ))}
        </div>
        <span style={{ ...nota, display: 'block', marginTop: 6 }}>
          {`El rollo de tu impresora de recibos: se imprime en sus ${rolloDe(p).imprimible} mm útiles. El menú de precios sale en hoja carta.`}
        </span>
      </div>
      <p style={nota}>Se guarda solo mientras escribes. El nombre también aparece en el menú lateral y en Inicio.</p>
    </>
  );
}
