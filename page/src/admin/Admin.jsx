// The administrator screen: the owner's configuration of the business, one section per card.
import { H } from '../kit/H.jsx';
import { BcvEditor } from '../rate/BcvEditor.jsx';
import { CambiarPin } from '../pin/CambiarPin.jsx';
import { Seccion } from './Seccion.jsx';
import { PerfilTienda } from './PerfilTienda.jsx';
import { CierreDia } from './CierreDia.jsx';
import { AjusteIva } from './AjusteIva.jsx';
import { AjusteEmpaque } from './AjusteEmpaque.jsx';
import { Respaldo } from './Respaldo.jsx';
import { BorrarDatos } from './BorrarDatos.jsx';
import { TurnosLista } from './TurnosLista.jsx';
import { Cajeros } from '../caja/Cajeros.jsx';
import { ControlTurnos } from '../caja/ControlTurnos.jsx';

const cabecera = { display: 'flex', alignItems: 'flex-start', justifyContent: 'space-between', gap: 14, flexWrap: 'wrap' };

// Without the cash drawer (a screen drawn alone): no cashiers, shifts off.
const SIN_CAJA = Object.freeze({ activa: false, cajeros: [], setCajeros: () => {}, setCfg: () => {}, turnos: [], abierto: null });

export function Admin({
  perfil, setPerfil, taxCfg, setTaxCfg, bcv, onBcv, ventas, gastos, devoluciones, empaqueCfg, setEmpaqueCfg, pin, cambiarPin,
  onLock, imprimirCierre, desdePagina = -Infinity, historia = 'lista', caja = SIN_CAJA, imprimirTurno = () => {}, leerRango,
}) {
  return (
    <div data-screen="admin" style={{ animation: 'fadeUp .4s ease', maxWidth: 720 }}>
      <div style={cabecera}>
        <H title="Administrador" sub="Configuración del negocio. Solo el dueño entra aquí." />
        <button type="button" className="btn-secondary" data-testid="bloquear" onClick={onLock}>
          🔓 Bloquear
        </button>
      </div>
      <Seccion id="perfil" icono="🏪" titulo="Perfil de la tienda">
        <PerfilTienda perfil={perfil} setPerfil={setPerfil} />
      </Seccion>
      <Seccion id="cierre" icono="📅" titulo="Cierre del día">
        <CierreDia ventas={ventas} gastos={gastos} devoluciones={devoluciones} imprimirCierre={imprimirCierre}
          desdePagina={desdePagina} historia={historia} turnos={caja.turnos} />
      </Seccion>
      <Seccion id="cajeros" icono="👥" titulo="Cajeros">
        <ControlTurnos activa={caja.activa} setCfg={caja.setCfg} abierto={caja.abierto} />
        <Cajeros cajeros={caja.cajeros} setCajeros={caja.setCajeros} pinDueno={pin} turnoAbierto={caja.abierto} />
      </Seccion>
      <Seccion id="turnos" icono="🗂️" titulo="Turnos">
        <TurnosLista turnos={caja.turnos} imprimirTurno={imprimirTurno} leerRango={leerRango} />
      </Seccion>
      <Seccion id="tasa" icono="💱" titulo="Tasa BCV">
        <BcvEditor value={bcv} onChange={onBcv} />
      </Seccion>
      <Seccion id="iva" icono="🧾" titulo="IVA">
        <AjusteIva taxCfg={taxCfg} setTaxCfg={setTaxCfg} />
      </Seccion>
      <Seccion id="empaque" icono="🍱" titulo="Caja / Empaque">
        <AjusteEmpaque empaqueCfg={empaqueCfg} setEmpaqueCfg={setEmpaqueCfg} />
      </Seccion>
      <Seccion id="seguridad" icono="🔐" titulo="Seguridad">
        <CambiarPin pin={pin} cambiarPin={cambiarPin} />
      </Seccion>
      <Seccion id="respaldo" icono="💾" titulo="Respaldo de datos">
        <Respaldo />
      </Seccion>
      <Seccion id="datos" icono="🗑️" titulo="Datos del negocio">
        <BorrarDatos />
      </Seccion>
    </div>
  );
}
