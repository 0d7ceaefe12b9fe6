// The section "Respaldo de datos": download the export file, restore one, and below them the
// automatic backups kept by the host.
import { useRef, useState } from 'react';
import { store, readRaw, writeRaw, whenSaved, doBackup } from '../store/index.js';
import CopiasAuto from '../store/CopiasAuto.jsx';
import { ALERTA_INVALIDO, ALERTA_RESTAURADO, AVISO_DESCARGADO, ALERTA_RESTAURADO_EN_PARTE, crearRespaldo, escribirImportacion, leerRespaldo, preguntaRestaurar } from './respaldo.js';
import { archivoOculto, fila, nota, texto } from './estilos.js';
import { descargar } from '../kit/descargar.js';

const SOLTAR_ENLACE_MS = 2000;

export function respaldar() {
  const { nombre, texto: contenido } = crearRespaldo(Date.now(), store.get, readRaw);
  descargar(nombre, contenido, 'application/json', SOLTAR_ENLACE_MS);
}

/** Imports a chosen file: checked whole first; a bad file changes nothing. */
export async function restaurar(file) {
  let contenido;
  try {
    contenido = await file.text();
  } catch {
    window.alert(ALERTA_INVALIDO);
    return;
  }
  const respaldo = leerRespaldo(contenido);
  contenido = null;
  if (!respaldo) {
    window.alert(ALERTA_INVALIDO);
    return;
  }
  if (!window.confirm(preguntaRestaurar(respaldo.fecha))) return;
  const entero = await escribirImportacion(respaldo.pasos, { set: store.set, writeRaw, whenSaved, doBackup });
  window.alert(entero ? ALERTA_RESTAURADO : ALERTA_RESTAURADO_EN_PARTE);
  window.location.reload();
}

export function Respaldo() {
  const archivo = useRef(null);
  const [descargado, setDescargado] = useState(false);
  const descargar = () => {
    respaldar();
    setDescargado(true);
  };
  const elegido = (e) => {
    const input = e.target;
    const file = input.files?.[0];
    input.value = '';
    if (file) restaurar(file);
  };
  return (
    <>
      <p style={texto}>
        Descarga un archivo con <b>todo</b> (inventario, ventas, gastos, fijos, cierres y configuración). Guárdalo en un
        pendrive o en la nube. Si la PC falla o cambias de equipo, lo restauras aquí.
      </p>
      <div style={fila}>
        <button type="button" className="btn-primary ph" data-testid="respaldo-descargar" onClick={descargar}>
          ⬇️ Descargar respaldo
        </button>
        <button type="button" className="btn-secondary" data-testid="respaldo-restaurar" onClick={() => archivo.current?.click()}>
          ⬆️ Restaurar respaldo
        </button>
        <input
          ref={archivo}
          type="file"
          accept=".json,application/json"
          data-testid="respaldo-archivo"
          style={archivoOculto}
          onChange={elegido}
        />
      </div>
      {descargado ? (
        <p role="status" data-testid="respaldo-aviso" style={nota}>
          {AVISO_DESCARGADO}
        </p>
      ) : null}
      <CopiasAuto />
    </>
  );
}
