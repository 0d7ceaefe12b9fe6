// Screen id → screen. Each placeholder shows its heading until its real screen takes its place;
// every screen receives the inputs the shell hands it (see App.jsx).
import { H } from '../kit/H.jsx';
import { navItem } from './nav.js';
import { Ingredientes } from '../catalogue/Ingredientes.jsx';
import { Productos } from '../catalogue/Productos.jsx';
import { Vender } from '../selling/Vender.jsx';
import { Gastos } from '../finance/Gastos.jsx';
import { Balance } from '../finance/Balance.jsx';
import { Reportes } from '../finance/Reportes.jsx';
import { Home } from '../admin/Home.jsx';
import { Admin } from '../admin/Admin.jsx';

function Pantalla({ id, children }) {
  return (
    <div data-screen={id} style={{ animation: 'fadeUp .4s ease' }}>
      <H title={navItem(id).label} />
      {children}
    </div>
  );
}

export const Encargos = () => <Pantalla id="encargos" />;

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
