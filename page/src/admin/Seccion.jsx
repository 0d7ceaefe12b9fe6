// One section of the administrator screen: a card headed by its icon and title.
import { Card } from '../kit/Card.jsx';

const titulo = { fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 17, margin: '0 0 14px' };

export function Seccion({ id, icono, titulo: t, children }) {
  return (
    <Card data-seccion={id} style={{ padding: 20, marginBottom: 16 }}>
      <h2 style={titulo}>{`${icono} ${t}`}</h2>
      {children}
    </Card>
  );
}
