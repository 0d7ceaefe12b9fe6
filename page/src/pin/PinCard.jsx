import { ROJO, tono } from '../kit/tonos.js';
import { useEffect, useRef, useState } from 'react';
import { Card } from '../kit/Card.jsx';
import { inp } from '../kit/fieldStyles.js';
import { CampoClave } from './CampoClave.jsx';
import { PIN_DEFECTO } from './defaultPin.js';
import { pinCoincide, pinNoElegido } from './pinDigest.js';
import { MENSAJES_CREAR } from './pinMensajes.js';
import { AYUDA_OLVIDO, MENSAJE_PIN_ILEGIBLE, PIN_ILEGIBLE, TITULO_OLVIDO, TITULO_PIN_ILEGIBLE } from './pinIlegible.js';
import { useNuevoPin } from './useNuevoPin.js';

/**
 * Whether `pin` (the PIN in force) is still the default one: null while the digest check
 * runs, then true or false. A failed check counts as chosen, so the card falls back to entry.
 */
export function usePinNoElegido(pin) {
  const [resultado, setResultado] = useState({ pin: undefined, valor: null });
  useEffect(() => {
    let vigente = true;
    pinNoElegido(pin)
      .catch(() => false)
      .then((valor) => {
        if (vigente) setResultado({ pin, valor: Boolean(valor) });
      });
    return () => {
      vigente = false;
    };
  }, [pin]);
  // An answer about an earlier PIN says nothing about this one.
  return resultado.pin === pin ? resultado.valor : null;
}

/**
 * The owner's lock card. With a change operation and the default PIN still in force it asks
 * the owner to create a PIN; otherwise it asks for the PIN in force.
 */
export function PinCard({
  pin,
  onUnlock,
  cambiarPin,
  titulo = 'Zona protegida',
  sub = 'Esta sección es solo para el dueño o encargado. Ingresa el PIN.',
  boton = 'Entrar',
}) {
  const noElegido = usePinNoElegido(pin);
  // Without a change operation the mode is known at once; with one, wait for the check
  // rather than flash the entry form before the creation form.
  let cuerpo = null;
  if (pin === PIN_ILEGIBLE) {
    cuerpo = <PinIlegible />;
  } else if (!cambiarPin || noElegido === false) {
    cuerpo = <EntrarPin pin={pin} onUnlock={onUnlock} titulo={titulo} sub={sub} boton={boton} />;
  } else if (noElegido === true) {
    cuerpo = <CrearPin cambiarPin={cambiarPin} onUnlock={onUnlock} />;
  }
  return (
    <Card style={{ padding: 26, textAlign: 'center' }}>
      <div aria-hidden="true" style={{ fontSize: 46, lineHeight: 1.1, marginBottom: 10 }}>
        🔒
      </div>
      {cuerpo}
    </Card>
  );
}

const tituloStyle = { margin: '0 0 6px', fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 21 };
const lineaStyle = { margin: '0 0 18px', color: 'var(--text3)', fontSize: 13.5, lineHeight: 1.45 };
const botonStyle = { width: '100%', marginTop: 14, padding: '12px 16px' };
const olvidoStyle = { marginTop: 14, color: 'var(--text3)', fontSize: 12.5, textAlign: 'left' };
const mensajeStyle = { color: tono(ROJO), fontSize: 12.5, fontWeight: 600, marginTop: 8 };

function EntrarPin({ pin, onUnlock, titulo, sub, boton }) {
  const [texto, setTexto] = useState('');
  const [error, setError] = useState(false);
  const ocupado = useRef(false);

  async function entrar() {
    if (ocupado.current) return;
    ocupado.current = true;
    let ok = false;
    try {
      ok = await pinCoincide(texto, pin);
    } catch {
      ok = false;
    } finally {
      ocupado.current = false;
    }
    if (ok) {
      setError(false);
      onUnlock();
    } else {
      setError(true);
      setTexto('');
    }
  }

  return (
    <>
      <h2 style={tituloStyle}>{titulo}</h2>
      <p style={lineaStyle}>{sub}</p>
      <input
        type="password"
        inputMode="numeric"
        maxLength={6}
        placeholder="••••"
        autoFocus
        autoComplete="off"
        aria-label="PIN"
        data-testid="pin-entrada"
        value={texto}
        onChange={(e) => {
          setTexto(e.target.value);
          setError(false);
        }}
        onKeyDown={(e) => {
          if (e.key === 'Enter') entrar();
        }}
        style={{ ...inp, fontSize: 22, letterSpacing: 6, textAlign: 'center' }}
      />
      {error ? (
        <div role="alert" data-testid="pin-error" style={mensajeStyle}>
          PIN incorrecto
        </div>
      ) : null}
      <button type="button" className="btn-primary ph" data-testid="pin-boton" onClick={entrar} style={botonStyle}>
        {boton}
      </button>
      <details data-testid="pin-olvido" style={olvidoStyle}>
        <summary style={{ cursor: 'pointer', fontWeight: 600 }}>{TITULO_OLVIDO}</summary>
        <p style={{ margin: '8px 0 0', lineHeight: 1.45 }}>{AYUDA_OLVIDO}</p>
      </details>
    </>
  );
}

// No field and no button: nothing typed here can open the screens or make a new PIN.
function PinIlegible() {
  return (
    <>
      <h2 style={tituloStyle}>{TITULO_PIN_ILEGIBLE}</h2>
      <p role="alert" data-testid="pin-ilegible" style={{ ...lineaStyle, margin: 0 }}>
        {MENSAJE_PIN_ILEGIBLE}
      </p>
    </>
  );
}

function CrearPin({ cambiarPin, onUnlock }) {
  const form = useNuevoPin({ mensajes: MENSAJES_CREAR, cambiarPin, alGuardar: onUnlock });
  const estiloCaja = { textAlign: 'left', marginBottom: 12 };
  const estiloCampo = { fontSize: 18, letterSpacing: 4, textAlign: 'center' };
  return (
    <>
      <h2 style={tituloStyle}>Crea tu clave de dueño</h2>
      <p style={lineaStyle}>
        {`Antes de entrar, crea una clave para proteger tus datos (ventas, recetas, balance). No uses ${PIN_DEFECTO}.`}
      </p>
      <CampoClave
        etiqueta="Nueva clave (4 a 6 números)"
        valor={form.nuevo}
        onTexto={form.fijarNuevo}
        testid="pin-nuevo"
        estiloCaja={estiloCaja}
        estiloCampo={estiloCampo}
        autoFocus
      />
      <CampoClave
        etiqueta="Repite la clave"
        valor={form.repetido}
        onTexto={form.fijarRepetido}
        onEnter={form.enviar}
        testid="pin-repetir"
        estiloCaja={estiloCaja}
        estiloCampo={estiloCampo}
      />
      {form.mensaje ? (
        <div role="alert" data-testid="pin-error" style={{ ...mensajeStyle, marginTop: 0 }}>
          {form.mensaje.texto}
        </div>
      ) : null}
      <button type="button" className="btn-primary ph" data-testid="pin-boton" onClick={form.enviar} style={botonStyle}>
        Crear clave y entrar
      </button>
    </>
  );
}
