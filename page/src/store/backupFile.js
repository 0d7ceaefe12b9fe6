// Pure rules of the backup files: names, content, pruning and labels.
import { BACKUP_APP, BACKUP_FILE_PREFIX, BACKUP_KEEP, BACKUP_VER } from './constants.js';

const two = (n) => String(n).padStart(2, '0');

/** Local date and time as YYYYMMDD-HHMMSS; fixed widths make text order equal time order. */
export function backupStamp(date) {
  return (
    `${String(date.getFullYear()).padStart(4, '0')}${two(date.getMonth() + 1)}${two(date.getDate())}` +
    `-${two(date.getHours())}${two(date.getMinutes())}${two(date.getSeconds())}`
  );
}

export function backupFileName(date) {
  return `${BACKUP_FILE_PREFIX}${backupStamp(date)}.json`;
}

/** The file's whole content: one line, members in the order app, ver, ts, data. */
export function backupText(ts, data) {
  return JSON.stringify({ app: BACKUP_APP, ver: BACKUP_VER, ts, data });
}

/** Our backup names out of a folder listing, oldest first; anything else is ignored. */
export function ownBackupNames(list) {
  if (!Array.isArray(list)) return [];
  return list.filter((n) => typeof n === 'string' && n.startsWith(BACKUP_FILE_PREFIX)).sort();
}

/** Names to delete so that only the newest BACKUP_KEEP of our files remain. */
export function namesToPrune(list) {
  const own = ownBackupNames(list);
  return own.slice(0, Math.max(0, own.length - BACKUP_KEEP));
}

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

/**
 * The store entries a backup text restores: every "dulce_" member of `data` whose value is
 * text. Returns null when the text is not a JSON object, so that nothing is written at all.
 * Non-text values are skipped: storing String(value) would leave "[object Object]" behind.
 */
export function restorableEntries(text, prefix) {
  let parsed;
  try {
    parsed = JSON.parse(text);
  } catch {
    return null;
  }
  if (parsed === null || typeof parsed !== 'object' || Array.isArray(parsed)) return null;
  const data = parsed.data;
  if (data === null || typeof data !== 'object' || Array.isArray(data)) return [];
  return Object.entries(data).filter(([k, v]) => k.startsWith(prefix) && typeof v === 'string');
}
