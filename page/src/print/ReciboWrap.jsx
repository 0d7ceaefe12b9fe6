// The frame every printed document shares: a column as wide as the roll's printable width
// (72 mm of an 80 mm roll, 48 mm of a 58 mm one) centred on a page as wide as the roll, in a
// monospace face; the business header, the body and the footer; with the figure line and the
// rules that divide a body. Everything is pure black: a thermal head prints grey and colour
// as a faint dither.
import { cabecera, LETRA, PIE_COMUN } from './recibos.js';

export { LETRA };
import { anchoColumna, rolloDe } from './papel.js';

const columna = (rollo) => ({
  width: anchoColumna(rollo),
  margin: '0 auto',
  padding: '2mm 0.5mm',
  boxSizing: 'border-box',
  background: '#fff',
  color: '#000',
  fontFamily: "'Courier New', Courier, monospace",
  fontSize: LETRA.cuerpo,
  lineHeight: 1.45,
  overflowWrap: 'anywhere',
});

const chico = { fontSize: LETRA.chica };

/** `conImpreso` false leaves out the time of printing (a fresh sale receipt has its own). */
export function ReciboWrap({ negocio, perfil, titulo, footer, conImpreso = true, children }) {
  const c = cabecera(negocio, perfil);
  const rollo = rolloDe(perfil);
  return (
    <div data-testid="recibo" data-rollo={rollo.ancho} style={columna(rollo)}>
      <div style={{ textAlign: 'center', marginBottom: 6 }}>
        {c.logo ? (
          <img src={c.logo} alt="" style={{ display: 'block', maxWidth: '40mm', maxHeight: '18mm', width: 'auto', height: 'auto',
            objectFit: 'contain', margin: '0 auto 3px' }} />
        ) : null}
        <div style={{ fontWeight: 700, fontSize: LETRA.nombre, letterSpacing: 0.5 }}>{c.nombre}</div>
        {c.rif ? <div style={chico}>{c.rif}</div> : null}
        {c.dir ? <div style={chico}>{c.dir}</div> : null}
        {c.contacto ? <div style={chico}>{c.contacto}</div> : null}
        <div style={{ fontSize: LETRA.pie, marginTop: 2 }}>{titulo}</div>
        {conImpreso ? <div data-testid="recibo-impreso" style={chico}>{c.impreso}</div> : null}
      </div>
      {children}
      <div style={{ textAlign: 'center', fontSize: LETRA.pie, borderTop: '1px dashed #000', marginTop: 8, paddingTop: 6 }}>
        {footer || PIE_COMUN}
      </div>
    </div>
  );
}

// A piece moves whole to the next line when it does not fit beside the text before it; only
// a piece wider than a whole line (a long stored text) wraps inside itself.
const pieza = { display: 'inline-block', maxWidth: '100%', overflowWrap: 'anywhere' };

/**
 * A text given as pieces (a list) wraps only between them, each kept whole on its line when
 * it fits one; plain text wraps as usual.
 */
export function Piezas({ t }) {
  if (!Array.isArray(t)) return t;
  return t.map((texto, k) => (
    <span key={k}>
      {k > 0 ? ' ' : null}
      <span style={pieza}>{texto}</span>
    </span>
  ));
}

/**
 * A figure line: label at the left, the value at the right and never wrapped. A value too wide
 * to leave its label a dozen letters beside it ("Bs 40.000,00 ($1.000,00)" on a 58 mm roll)
 * goes under the label, still at the right, rather than squeezing the label a letter a line.
 */
export function RRow({ l, r, b, big, style }) {
  return (
    <div style={{ display: 'flex', flexWrap: 'wrap', justifyContent: 'space-between', alignItems: 'baseline', columnGap: 8,
      fontWeight: b ? 700 : 400, fontSize: big ? LETRA.grande : LETRA.cuerpo, ...style }}>
      <span style={{ flex: '1 1 12ch', minWidth: 0, overflowWrap: 'anywhere' }}><Piezas t={l} /></span>
      <span style={{ whiteSpace: 'nowrap', marginLeft: 'auto' }}>{r}</span>
    </div>
  );
}

/** A dashed rule between sections, or a solid one above a grand total. */
export function Regla({ solida }) {
  return <div style={{ borderTop: `1px ${solida ? 'solid' : 'dashed'} #000`, margin: '5px 0' }} />;
}

/** A block of lines between two dashed rules. */
export function CajaEncabezado({ children }) {
  return (
    <div style={{ borderTop: '1px dashed #000', borderBottom: '1px dashed #000', padding: '4px 0', marginBottom: 6, fontSize: LETRA.cuerpo }}>
      {children}
    </div>
  );
}

/** The per-method block of the closing and the balance. */
export function BloqueMetodos({ filas }) {
  if (filas.length === 0) return null;
  return (
    <>
      <Regla />
      <div style={{ fontWeight: 700 }}>Por método de pago</div>
      {filas.map((f, k) => (
        <RRow key={k} l={f.l} r={f.r} />
      ))}
    </>
  );
}
