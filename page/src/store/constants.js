// Fixed names and figures of the store and its automatic backups.

/** Every key of the application starts with this; backups copy exactly these keys. */
export const ZUMI_PREFIX = 'dulce_';

/** Identifies our backup files; the host serves other files from the same folder. */
export const BACKUP_FILE_PREFIX = 'zumi-reposteria-';
/** Quiet time after the last store write before the scheduled backup runs. */
export const BACKUP_DELAY_MS = 4000;

export const STORAGE_FULL_EVENT = 'zumi-storage-full';

export const ALERT_STORAGE_FULL_BACKED_UP =
  '⚠️ El almacenamiento de la app está lleno. Tus últimos cambios se guardaron en una copia de seguridad en tu equipo, pero libera espacio (borra datos viejos) para seguir guardando con normalidad.';
// Outside the host there is no backup folder, so the user must not be told the change is safe.
export const ALERT_STORAGE_FULL_NOT_SAVED =
  '⚠️ El almacenamiento de la app está lleno. Tus últimos cambios no se pudieron guardar: libera espacio (borra datos viejos) para seguir guardando con normalidad.';

// The host could not hand over the records: nothing is written, so nothing is overwritten.
export const ALERT_LOAD_FAILED =
  '⚠️ No se pudieron leer los datos guardados de la tienda. La app se abrió sin ellos y no guardará cambios: ciérrala y vuelve a abrirla. Si el problema sigue, restaura una copia de seguridad.';

/**
 * The long lists: the page holds only their working window (see ventana.js); older elements
 * stay in the host's records, read by range when a screen asks. The cash drawer's shifts
 * (about two a day) and its cash movements grow the same way; the owner's list of shifts
 * reads older ones by range.
 */
export const CLAVES_VENTANA = Object.freeze(['dulce_ventas', 'dulce_devoluciones', 'dulce_gastos', 'dulce_turnos', 'dulce_movcaja']);
