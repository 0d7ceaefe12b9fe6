// What every store offers the page, the host's and the local one alike, and the stand-ins the
// page's tests draw screens with: interfaz.test.js holds each to it.

/** The life of the records in the page. */
export const ESTADOS = Object.freeze({
  /** Not read yet: nothing is drawn. */
  CARGANDO: 'cargando',
  /** Of the long lists only the front of the window (this month) is held; changes are written. */
  PARTE: 'parte',
  /** Every record the page works with is held. */
  COMPLETO: 'completo',
  /** The records could not be read (or the rest of them): nothing more is written. */
  SOLO_LECTURA: 'soloLectura',
  /** A backup replaces every record: nothing is written until the page reloads, or it fails. */
  RESTAURANDO: 'restaurando',
});

/** Member → its kind ('function', 'boolean', 'function|null'); `store` lists its methods. */
export const INTERFAZ = Object.freeze({
  hasBridge: 'boolean',
  store: Object.freeze(['get', 'set', 'del', 'setWhole', 'delWhole', 'range', 'subscribe']),
  readRaw: 'function',
  writeRaw: 'function',
  snapshotData: 'function',
  backupStamp: 'function',
  doBackup: 'function',
  backupBefore: 'function',
  scheduleBackup: 'function',
  backupList: 'function',
  restoreBackup: 'function',
  // Without the host the page builds the export file itself.
  exportar: 'function|null',
  listen: 'function',
  load: 'function',
  completar: 'function',
  estado: 'function',
  onEstado: 'function',
  desdeEnMemoria: 'function',
  takeNotice: 'function',
  whenSaved: 'function',
});

const tipo = (v) => (v === null ? 'null' : typeof v);

/**
 * What `instancia` lacks or has of another kind, as texts ("store.subscribe falta"); empty
 * when it offers the whole interface. Members beyond it are no fault.
 */
export function faltasDeInterfaz(instancia) {
  const faltas = [];
  for (const [nombre, clase] of Object.entries(INTERFAZ)) {
    const valor = instancia?.[nombre];
    if (Array.isArray(clase)) {
      for (const metodo of clase)
        if (typeof valor?.[metodo] !== 'function') faltas.push(`${nombre}.${metodo} falta`);
    } else if (!clase.split('|').includes(tipo(valor))) {
      faltas.push(`${nombre}: ${tipo(valor)}, no ${clase}`);
    }
  }
  return faltas;
}
