// The section "Datos del negocio": erase the business's records after a second press
// within 4 seconds; the profile, settings and PIN stay.
import { useEffect, useRef, useState } from 'react';
import { backupBefore, store, whenSaved } from '../store/index.js';
import { ALERTA_SIN_COPIA_PREVIA, COPIA_PREVIA_REINICIAR, borrarNegocio } from './respaldo.js';
import { ROJO, texto } from './estilos.js';

const ARMADO_MS = 4000;

const reposo = {
  padding: '11px 16px', borderRadius: 11, fontFamily: 'inherit', fontSize: 14, fontWeight: 700, cursor: 'pointer',
  color: ROJO, background: `${ROJO}15`, border: `1px solid ${ROJO}55`,
};
const armado = { ...reposo, color: '#fff', background: ROJO, border: `1px solid ${ROJO}` };

export function BorrarDatos() {
  const [estaArmado, setArmado] = useState(false);
  const [borrando, setBorrando] = useState(false);
  const reloj = useRef(null);
  useEffect(() => () => clearTimeout(reloj.current), []);

  const borrarDatos = async () => {
    if (borrando) return;
    if (!estaArmado) {
      setArmado(true);
      reloj.current = setTimeout(() => setArmado(false), ARMADO_MS);
      return;
    }
    clearTimeout(reloj.current);
    setBorrando(true);
    if (!(await backupBefore('reiniciar'))) {
      setBorrando(false);
      setArmado(false);
      window.alert(ALERTA_SIN_COPIA_PREVIA);
      return;
    }
    await borrarNegocio({ del: store.delWhole, whenSaved });
    window.location.reload();
  };

  return (
    <>
      <p style={texto}>
        Borra productos, ventas y gastos para empezar de cero. <b>No</b> se borran el PIN ni la configuración.{' '}
        {COPIA_PREVIA_REINICIAR}
      </p>
      <button type="button" data-testid="borrar-datos" data-armado={estaArmado ? 'si' : 'no'} style={estaArmado ? armado : reposo} onClick={borrarDatos}>
        {estaArmado ? '⚠️ Toca otra vez para confirmar' : '🗑️ Borrar datos del negocio'}
      </button>
    </>
  );
}
