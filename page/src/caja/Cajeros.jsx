// "👥 Cajeros" (owner only): who may open the drawer, each with a 4-digit PIN of their own,
// kept as its PBKDF2 digest. Renamed, given a new PIN, deactivated (never deleted: their sales
// keep naming them). The owner is always one, with the owner PIN.
import { useState } from 'react';
import { Badge } from '../kit/Badge.jsx';
import { inp, lab } from '../kit/fieldStyles.js';
import { AvisoCampo } from '../kit/CostField.jsx';
import { avisar } from '../kit/dialogo.jsx';
import { digerirPin, pinCoincide } from '../pin/pinDigest.js';
import { soloDigitos } from '../pin/pinRules.js';
import {
  ERROR_PIN_EN_USO, agregarCajero, cambiarCajero, errorDesactivar, errorNombre, errorPin, leerCajeros, nuevoCajero, pinEnUso,
  NOMBRE_DUENO,
} from './cajeros.js';

const fila = { display: 'flex', alignItems: 'center', gap: 10, padding: '9px 0', borderBottom: '1px solid var(--line)', flexWrap: 'wrap' };
const chico = { padding: '6px 10px', fontSize: 12.5 };
const campoPin = { ...inp, letterSpacing: 4 };

function CampoPin({ label, valor, set, testid, onEnter }) {
  return (
    <label style={{ display: 'block', flex: '1 1 120px' }}>
      <span style={lab}>{label}</span>
      <input type="password" inputMode="numeric" maxLength={4} autoComplete="new-password" data-testid={testid} value={valor}
        placeholder="••••" onChange={(e) => set(soloDigitos(e.target.value))} onKeyDown={(e) => e.key === 'Enter' && onEnter?.()}
        style={campoPin} />
    </label>
  );
}

/**
 * The form of a new cashier, or of one cashier's new name or PIN (`editando`: { tipo, c }).
 * `onListo(cambio)` receives the new record's fields.
 */
function Formulario({ cajeros, pinDueno, editando = null, onListo, onCancelar, coincide }) {
  const tipo = editando?.tipo ?? 'nuevo';
  const [nombre, setNombre] = useState(editando?.tipo === 'nombre' ? editando.c.nombre : '');
  const [pin, setPin] = useState('');
  const [repetido, setRepetido] = useState('');
  const [errores, setErrores] = useState({});
  const [revisando, setRevisando] = useState(false);
  const conNombre = tipo !== 'pin';
  const conPin = tipo !== 'nombre';
  const excepto = editando?.c.id ?? null;

  const guardar = async () => {
    if (revisando) return;
    const e = { nombre: conNombre ? errorNombre(nombre, cajeros, excepto) : null, pin: conPin ? errorPin(pin, repetido) : null };
    setErrores(e);
    if (e.nombre || e.pin) return;
    let digesto = null;
    if (conPin) {
      setRevisando(true);
      try {
        if (await pinEnUso(pin, cajeros, pinDueno, coincide, excepto)) {
          setErrores({ pin: ERROR_PIN_EN_USO });
          return;
        }
        digesto = await digerirPin(pin);
      } finally {
        setRevisando(false);
      }
    }
    onListo({ ...(conNombre ? { nombre: nombre.trim() } : {}), ...(digesto ? { pin: digesto } : {}) });
  };

  return (
    <div data-testid="cajero-form" style={{ display: 'grid', gap: 10, padding: '12px 0' }}>
      <div style={{ display: 'flex', gap: 10, flexWrap: 'wrap', alignItems: 'flex-start' }}>
        {conNombre ? (
          <label style={{ display: 'block', flex: '2 1 180px' }}>
            <span style={lab}>Nombre</span>
            <input type="text" data-testid="cajero-nombre" maxLength={60} value={nombre} placeholder="Ej: Ana"
              onChange={(e) => setNombre(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && guardar()} style={inp} />
            {errores.nombre ? <AvisoCampo>{errores.nombre}</AvisoCampo> : null}
          </label>
        ) : null}
        {conPin ? (
          <div style={{ flex: '2 1 240px' }}>
            <div style={{ display: 'flex', gap: 10 }}>
              <CampoPin label={tipo === 'pin' ? 'PIN nuevo (4 números)' : 'PIN (4 números)'} valor={pin} set={setPin} testid="cajero-pin" onEnter={guardar} />
              <CampoPin label="Repite el PIN" valor={repetido} set={setRepetido} testid="cajero-pin2" onEnter={guardar} />
            </div>
            {errores.pin ? <AvisoCampo>{errores.pin}</AvisoCampo> : null}
          </div>
        ) : null}
      </div>
      <div style={{ display: 'flex', gap: 8 }}>
        <button type="button" className="btn-primary ph" data-testid="cajero-guardar" disabled={revisando} onClick={guardar}>
          {revisando ? 'Revisando…' : tipo === 'nuevo' ? '＋ Agregar cajero' : 'Guardar'}
        </button>
        {onCancelar ? <button type="button" className="btn-secondary" data-testid="cajero-cancelar" onClick={onCancelar}>Cancelar</button> : null}
      </div>
    </div>
  );
}

export function Cajeros({ cajeros, setCajeros, pinDueno, turnoAbierto = null, coincide = pinCoincide }) {
  const lista = leerCajeros(cajeros);
  const [editando, setEditando] = useState(null); // null | { tipo: 'nombre' | 'pin', c }

  const activar = async (c, activo) => {
    const error = activo ? null : errorDesactivar(c.id, turnoAbierto);
    if (error) {
      await avisar(error, 'Cajeros');
      return;
    }
    setCajeros(cambiarCajero(c.id, { activo }));
  };

  return (
    <div data-testid="cajeros">
      <p style={{ color: 'var(--text3)', fontSize: 13, margin: '0 0 8px' }}>
        Cada cajero abre la caja con su PIN de 4 números. Su PIN no abre nada del dueño.
      </p>
      <div style={fila}>
        <span style={{ flex: 1, fontWeight: 700 }}>{`🧑 ${NOMBRE_DUENO}`}</span>
        <span style={{ color: 'var(--text3)', fontSize: 12.5 }}>Usa la clave de dueño</span>
      </div>
      {lista.map((c) => (
        <div key={c.id}>
          <div data-testid="cajero-fila" data-id={String(c.id)} style={{ ...fila, opacity: c.activo ? 1 : 0.6 }}>
            <span style={{ flex: '1 1 140px', fontWeight: 700, minWidth: 0, overflow: 'hidden', textOverflow: 'ellipsis' }}>{`🧑 ${c.nombre}`}</span>
            {c.activo ? null : <Badge color="#7A7490">Inactivo</Badge>}
            <button type="button" className="btn-secondary" data-testid="cajero-renombrar" style={chico}
              onClick={() => setEditando({ tipo: 'nombre', c })}>Renombrar</button>
            <button type="button" className="btn-secondary" data-testid="cajero-cambiar-pin" style={chico}
              onClick={() => setEditando({ tipo: 'pin', c })}>Cambiar PIN</button>
            <button type="button" className="btn-secondary" data-testid={c.activo ? 'cajero-desactivar' : 'cajero-activar'} style={chico}
              onClick={() => activar(c, !c.activo)}>
              {c.activo ? 'Desactivar' : 'Activar'}
            </button>
          </div>
          {editando?.c.id === c.id ? (
            <Formulario key={`${editando.tipo}-${c.id}`} cajeros={cajeros} pinDueno={pinDueno} editando={editando} coincide={coincide}
              onCancelar={() => setEditando(null)}
              onListo={(cambio) => {
                setCajeros(cambiarCajero(c.id, cambio));
                setEditando(null);
              }} />
          ) : null}
        </div>
      ))}
      <div style={{ marginTop: 8 }}>
        <div style={{ ...lab, marginTop: 8 }}>Nuevo cajero</div>
        <Formulario key={lista.length} cajeros={cajeros} pinDueno={pinDueno} coincide={coincide}
          onListo={({ nombre, pin }) => setCajeros(agregarCajero(nuevoCajero(nombre, pin, Date.now())))} />
      </div>
    </div>
  );
}
