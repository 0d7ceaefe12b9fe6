// Screen id → screen; every screen receives the inputs the shell hands it (see App.jsx).
import { Ingredientes } from '../catalogue/Ingredientes.jsx';
import { Productos } from '../catalogue/Productos.jsx';
import { Vender } from '../selling/Vender.jsx';
import { Encargos } from '../orders/Encargos.jsx';
import { Gastos } from '../finance/Gastos.jsx';
import { Balance } from '../finance/Balance.jsx';
import { Reportes } from '../finance/Reportes.jsx';
import { Home } from '../admin/Home.jsx';
import { Admin } from '../admin/Admin.jsx';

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
