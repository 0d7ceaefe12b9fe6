// Screen id → screen. Each placeholder shows its heading until its real screen takes its place;
// every screen receives the inputs the shell hands it (see App.jsx).
import { H } from '../kit/H.jsx';
import { Card } from '../kit/Card.jsx';
import { BcvEditor } from '../rate/BcvEditor.jsx';
import { CambiarPin } from '../pin/CambiarPin.jsx';
import CopiasAuto from '../store/CopiasAuto.jsx';
import { navItem } from './nav.js';
import { Ingredientes } from '../catalogue/Ingredientes.jsx';
import { Productos } from '../catalogue/Productos.jsx';
import { Vender } from '../selling/Vender.jsx';
import { Encargos } from '../orders/Encargos.jsx';
import { Gastos } from '../finance/Gastos.jsx';
import { Balance } from '../finance/Balance.jsx';
import { Reportes } from '../finance/Reportes.jsx';

function Pantalla({ id, children }) {
  return (
    <div data-screen={id} style={{ animation: 'fadeUp .4s ease' }}>
      <H title={navItem(id).label} />
      {children}
    </div>
  );
}

export const Home = () => <Pantalla id="home" />;

const seccion = { padding: 20, marginBottom: 16 };
const tituloSeccion = {
  fontFamily: 'var(--font-title)',
  fontWeight: 800,
  fontSize: 17,
  marginBottom: 14,
};

function Seccion({ titulo, children }) {
  return (
    <Card style={seccion}>
      <div style={tituloSeccion}>{titulo}</div>
      {children}
    </Card>
  );
}

export function Admin({ bcv, onBcv, pin, cambiarPin, onLock }) {
  return (
    <Pantalla id="admin">
      <Seccion titulo="Tasa BCV">
        <BcvEditor value={bcv} onChange={onBcv} />
      </Seccion>
      <Seccion titulo="Seguridad">
        <CambiarPin pin={pin} cambiarPin={cambiarPin} />
        <button type="button" className="btn-secondary" data-testid="bloquear" style={{ marginTop: 16 }} onClick={onLock}>
          🔒 Bloquear
        </button>
      </Seccion>
      <Seccion titulo="💾 Respaldo de datos">
        <CopiasAuto />
      </Seccion>
    </Pantalla>
  );
}

export const SCREENS = {
  home: Home,
  vender: Vender,
  encargos: Encargos,
  productos: Productos,
  ingredientes: Ingredientes,
  gastos: Gastos,
  balance: Balance,
  reportes: Reportes,
  admin: Admin,
};
