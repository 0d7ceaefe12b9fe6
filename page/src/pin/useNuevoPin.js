import { useRef, useState } from 'react';
import { soloDigitos } from './pinRules.js';
import { motivoRechazo } from './pinMensajes.js';

/**
 * State of a form that sets a new PIN (the gate's creation form and the administrator's
 * change form): two digit-only fields, the message shown under them, and `enviar`, which
 * checks the rules in order and stores the PIN through `cambiarPin`. A second press while
 * one is being stored is ignored; when storing fails the fields stay as typed.
 */
export function useNuevoPin({ mensajes, cambiarPin, alGuardar }) {
  const [nuevo, setNuevo] = useState('');
  const [repetido, setRepetido] = useState('');
  const [mensaje, setMensaje] = useState(null); // { texto, ok }
  const ocupado = useRef(false);

  const campo = (fijar) => (texto) => {
    fijar(soloDigitos(texto));
    setMensaje(null);
  };

  async function enviar() {
    if (ocupado.current) return;
    const motivo = motivoRechazo(nuevo, repetido, mensajes);
    if (motivo) {
      setMensaje({ texto: motivo, ok: false });
      return;
    }
    ocupado.current = true;
    try {
      await cambiarPin(nuevo);
    } catch (error) {
      // A refusal that says why (a PIN a cashier already uses) is shown like the rules' own.
      if (typeof error?.mensaje === 'string') setMensaje({ texto: error.mensaje, ok: false });
      return;
    } finally {
      ocupado.current = false;
    }
    setNuevo('');
    setRepetido('');
    alGuardar({ setMensaje });
  }

  return { nuevo, repetido, fijarNuevo: campo(setNuevo), fijarRepetido: campo(setRepetido), mensaje, enviar };
}
