import { useRef, useState } from 'react';
import { inp, lab } from '../kit/fieldStyles.js';
import { PIN_DEFECTO } from './defaultPin.js';
import { soloDigitos } from './pinRules.js';
import { MENSAJES_CAMBIAR, motivoRechazo } from './pinMensajes.js';
import { usePinNoElegido } from './PinCard.jsx';

const EXITO = '✓ Clave actualizada. Úsala la próxima vez que desbloquees.';

/**
 * The administrator's PIN change form. It is reached only while unlocked, so it does not ask
 * for the current PIN, and it accepts the PIN already in force.
 */
export function CambiarPin({ pin, cambiarPin }) {
  const noElegido = usePinNoElegido(pin);
  const [nuevo, setNuevo] = useState('');
  const [repetido, setRepetido] = useState('');
  const [mensaje, setMensaje] = useState(null); // { texto, ok }
  const ocupado = useRef(false);

  async function guardar() {
    if (ocupado.current) return;
    const motivo = motivoRechazo(nuevo, repetido, MENSAJES_CAMBIAR);
    if (motivo) {
      setMensaje({ texto: motivo, ok: false });
      return;
    }
    ocupado.current = true;
    try {
      await cambiarPin(nuevo);
    } catch {
      // Not in force: keep what was typed so the owner can press again.
      ocupado.current = false;
      return;
    }
    ocupado.current = false;
    setNuevo('');
    setRepetido('');
    setMensaje({ texto: EXITO, ok: true });
  }

  const campo = (etiqueta, placeholder, valor, fijar, testid, extra) => (
    <label style={{ display: 'block', flex: '1 1 180px', minWidth: 0 }}>
      <span style={lab}>{etiqueta}</span>
      <input
        type="password"
        inputMode="numeric"
        maxLength={6}
        autoComplete="new-password"
        placeholder={placeholder}
        data-testid={testid}
        value={valor}
        onChange={(e) => {
          fijar(soloDigitos(e.target.value));
          setMensaje(null);
        }}
        style={inp}
        {...extra}
      />
    </label>
  );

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
            color: '#E5484D',
            fontSize: 13,
            fontWeight: 600,
            lineHeight: 1.45,
          }}
        >
          {`⚠️ Estás usando la clave por defecto (${PIN_DEFECTO}). Cámbiala ahora para proteger tus datos.`}
        </div>
      ) : null}
      <div style={{ display: 'flex', flexWrap: 'wrap', gap: 12 }}>
        {campo('Nueva clave', '4 a 6 números', nuevo, setNuevo, 'cambiar-nuevo')}
        {campo('Repetir clave', 'repite la clave', repetido, setRepetido, 'cambiar-repetir', {
          onKeyDown: (e) => {
            if (e.key === 'Enter') guardar();
          },
        })}
      </div>
      <button
        type="button"
        className="btn-primary ph"
        data-testid="cambiar-guardar"
        onClick={guardar}
        style={{ marginTop: 14 }}
      >
        Guardar clave
      </button>
      {mensaje ? (
        <div
          role="status"
          data-testid="cambiar-mensaje"
          style={{ marginTop: 10, fontSize: 13, fontWeight: 600, color: mensaje.ok ? '#2ED8A3' : '#E5484D' }}
        >
          {mensaje.texto}
        </div>
      ) : null}
    </div>
  );
}
