import { ROJO, VERDE, tono } from '../kit/tonos.js';
import { CampoClave } from './CampoClave.jsx';
import { PIN_DEFECTO } from './defaultPin.js';
import { MENSAJES_CAMBIAR } from './pinMensajes.js';
import { usePinNoElegido } from './PinCard.jsx';
import { useNuevoPin } from './useNuevoPin.js';

const EXITO = '✓ Clave actualizada. Úsala la próxima vez que desbloquees.';

/**
 * The administrator's PIN change form. It is reached only while unlocked, so it does not ask
 * for the current PIN, and it accepts the PIN already in force.
 */
export function CambiarPin({ pin, cambiarPin }) {
  const noElegido = usePinNoElegido(pin);
  const form = useNuevoPin({
    mensajes: MENSAJES_CAMBIAR,
    cambiarPin,
    alGuardar: ({ setMensaje }) => setMensaje({ texto: EXITO, ok: true }),
  });
  const estiloCaja = { flex: '1 1 180px', minWidth: 0 };
  const { mensaje } = form;

  return (
    <div>
      {noElegido ? (
        <div
          role="note"
          style={{
            background: 'rgba(229,72,77,.10)',
            border: '1px solid rgba(229,72,77,.38)',
            borderRadius: 10,
            padding: '10px 12px',
            marginBottom: 14,
            color: tono(ROJO),
            fontSize: 13,
            fontWeight: 600,
            lineHeight: 1.45,
          }}
        >
          {`⚠️ Estás usando la clave por defecto (${PIN_DEFECTO}). Cámbiala ahora para proteger tus datos.`}
        </div>
      ) : null}
      <div style={{ display: 'flex', flexWrap: 'wrap', gap: 12 }}>
        <CampoClave
          etiqueta="Nueva clave"
          placeholder="4 a 6 números"
          valor={form.nuevo}
          onTexto={form.fijarNuevo}
          testid="cambiar-nuevo"
          estiloCaja={estiloCaja}
        />
        <CampoClave
          etiqueta="Repetir clave"
          placeholder="repite la clave"
          valor={form.repetido}
          onTexto={form.fijarRepetido}
          onEnter={form.enviar}
          testid="cambiar-repetir"
          estiloCaja={estiloCaja}
        />
      </div>
      <button
        type="button"
        className="btn-primary ph"
        data-testid="cambiar-guardar"
        onClick={form.enviar}
        style={{ marginTop: 14 }}
      >
        Guardar clave
      </button>
      {mensaje ? (
        <div
          role="status"
          data-testid="cambiar-mensaje"
          style={{ marginTop: 10, fontSize: 13, fontWeight: 600, color: tono(mensaje.ok ? VERDE : ROJO) }}
        >
          {mensaje.texto}
        </div>
      ) : null}
    </div>
  );
}
