// Pure rules of the backup file names as the page shows them; the host writes the files.
import { BACKUP_FILE_PREFIX } from './constants.js';

const two = (n) => String(n).padStart(2, '0');

/** Local date and time as YYYYMMDD-HHMMSS; fixed widths make text order equal time order. */
export function backupStamp(date) {
  return (
    `${String(date.getFullYear()).padStart(4, '0')}${two(date.getMonth() + 1)}${two(date.getDate())}` +
    `-${two(date.getHours())}${two(date.getMinutes())}${two(date.getSeconds())}`
  );
}

/** Our backup names out of a folder listing, oldest first; anything else is ignored. */
export function ownBackupNames(list) {
  if (!Array.isArray(list)) return [];
  return list.filter((n) => typeof n === 'string' && n.startsWith(BACKUP_FILE_PREFIX)).sort();
}

/**
 * Whether a backup is the whole JSON of the records an older version wrote (".json"), which
 * may hold a PIN in clear. This version writes restore points (".json.zz"): compressed, read
 * only by the host, and never holding a plain PIN.
 */
export const esCopiaEntera = (name) => typeof name === 'string' && name.endsWith('.json');

export function newestFirst(list) {
  return ownBackupNames(list).reverse();
}

const STAMP_IN_NAME = /(\d{4})(\d{2})(\d{2})-(\d{2})(\d{2})/;

/** "zumi-reposteria-20260101-093000.json" reads "01/01/2026 09:30"; other names as they are. */
export function backupLabel(name) {
  const m = STAMP_IN_NAME.exec(name);
  if (!m) return name;
  const [, y, mo, d, h, mi] = m;
  return `${d}/${mo}/${y} ${h}:${mi}`;
}
