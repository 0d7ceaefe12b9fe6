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

const cabecera = { display: 'flex', alignItems: 'flex-start', justifyContent: 'space-between', gap: 14, flexWrap: 'wrap' };

export function Admin({
  perfil, setPerfil, taxCfg, setTaxCfg, bcv, onBcv, ventas, gastos, devoluciones, empaqueCfg, setEmpaqueCfg, pin, cambiarPin,
  onLock, imprimirCierre, desdePagina = -Infinity, historia = 'lista',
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
          desdePagina={desdePagina} historia={historia} />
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
