// Plain printed documents: the record's fields as "label: value" lines under a heading.
// They stand in for the receipt layouts and take the same props.

const hoja = { fontFamily: 'sans-serif', fontSize: 12, color: '#000', padding: 8 };

// The profile is the header's business, not a field; its logo alone could fill pages.
const OMITIDOS = new Set(['perfil', 'negocio']);

function valorTxt(v) {
  if (v == null) return '';
  if (typeof v === 'object') {
    try {
      return JSON.stringify(v);
    } catch {
      return '';
    }
  }
  return String(v);
}

function DocPlano({ tipo, datos }) {
  const negocio = typeof datos.negocio === 'string' && datos.negocio.trim() ? datos.negocio : 'ZUMI';
  const filas = Object.entries(datos).filter(([k]) => !OMITIDOS.has(k));
  return (
    <div style={hoja}>
      <h2 style={{ margin: '0 0 2px', fontSize: 16 }}>{tipo}</h2>
      <div style={{ fontWeight: 700, marginBottom: 8 }}>{negocio}</div>
      {filas.map(([k, v]) => (
        <div key={k}>
          {k}: {valorTxt(v)}
        </div>
      ))}
    </div>
  );
}

export const ReciboVenta = (props) => <DocPlano tipo="Recibo" datos={props} />;
export const ReciboEncargo = (props) => <DocPlano tipo="Encargo" datos={props} />;
export const ReciboBalance = (props) => <DocPlano tipo="Balance" datos={props} />;
export const ReciboCierre = (props) => <DocPlano tipo="Cierre del día" datos={props} />;
