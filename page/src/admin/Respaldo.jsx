// The section "Respaldo de datos": download the export file, restore one, and below them the
// automatic backups kept by the host.
import { useRef, useState } from 'react';
import { store, readRaw, writeRaw, whenSaved, doBackup, exportar, backupBefore } from '../store/index.js';
import CopiasAuto from './CopiasAuto.jsx';
import {
  ALERTA_INVALIDO, ALERTA_NO_GUARDADO, ALERTA_SIN_COPIA_PREVIA, ALERTA_RESTAURADO, ALERTA_RESTAURADO_EN_PARTE, AVISO_DESCARGADO, AVISO_PIN_OMITIDO,
  conPinDigerido, crearRespaldo, escribirImportacion, leerRespaldo, pedidoRespaldo, preguntaRestaurar,
} from './respaldo.js';
import { digerirPinPlano } from '../pin/pinArchivo.js';
import { archivoOculto, fila, nota, texto } from './estilos.js';
import { descargar } from '../kit/descargar.js';
import { avisar, confirmar } from '../kit/dialogo.jsx';

const SOLTAR_ENLACE_MS = 2000;

// Inside the host the page holds only the recent records: the host writes the file from
// its own, where the owner chooses. Without it the page holds everything and builds it.
// Resolves whether a file was written (false when the owner cancelled or it failed).
export async function respaldar() {
  if (exportar) {
    try {
      return await exportar(pedidoRespaldo(Date.now()));
    } catch {
      await avisar(ALERTA_NO_GUARDADO, 'Respaldo');
      return false;
    }
  }
  const { nombre, texto: contenido } = crearRespaldo(Date.now(), store.get, readRaw);
  descargar(nombre, contenido, 'application/json', SOLTAR_ENLACE_MS);
  return true;
}

/** Imports a chosen file: checked whole first; a bad file changes nothing. */
export async function restaurar(file) {
  let contenido;
  try {
    contenido = await file.text();
  } catch {
    await avisar(ALERTA_INVALIDO, 'Respaldo');
    return;
  }
  const respaldo = leerRespaldo(contenido);
  contenido = null;
  if (!respaldo) {
    await avisar(ALERTA_INVALIDO, 'Respaldo');
    return;
  }
  if (!(await confirmar({ titulo: 'Restaurar respaldo', texto: preguntaRestaurar(respaldo.fecha), verbo: 'Restaurar', peligro: true }))) return;
  if (!(await backupBefore('importar'))) {
    await avisar(ALERTA_SIN_COPIA_PREVIA, 'Respaldo');
    return;
  }
  // A plain PIN from an older export is digested before anything is stored.
  const { pasos, pinOmitido } = await conPinDigerido(respaldo.pasos, digerirPinPlano);
  const entero = await escribirImportacion(pasos, { set: store.setWhole, writeRaw, whenSaved, doBackup }, respaldo.sinCaja);
  const aviso = entero ? ALERTA_RESTAURADO : ALERTA_RESTAURADO_EN_PARTE;
  await avisar(respaldo.pinOmitido || pinOmitido ? `${aviso}\n\n${AVISO_PIN_OMITIDO}` : aviso, 'Respaldo');
  window.location.reload();
}

export function Respaldo() {
  const archivo = useRef(null);
  const [descargado, setDescargado] = useState(false);
  const descargar = async () => {
    if (await respaldar()) setDescargado(true);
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
