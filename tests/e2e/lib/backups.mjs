// The program's backups folder under a test's data folder, and the backup files in it: the
// restore points this version writes ("….json.zz", zlib-compressed JSON naming the month files
// of copias/meses that hold the lists' older elements) and the whole JSON of older versions.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { inflateSync } from 'node:zlib';

export function backupsFolder(root) {
  return join(root, 'data', 'com.zumi.varazivede', 'copias');
}

export function backupFiles(folder) {
  try {
    return readdirSync(folder).filter((n) => n.startsWith('zumi-reposteria-')).sort();
  } catch {
    return [];
  }
}

/** Whether a backup's name is a restore point's. */
export const isPoint = (name) => name.endsWith('.json.zz');

// The backups folder of a file in it or in one of its shelves (historial, antes-de-…).
const copiasOf = (folder) => (basename(folder) === 'copias' ? folder : dirname(folder));

/**
 * A backup as { app, ver, ts, data }, `data` holding every record's stored text: a point's
 * lists merged back by place from the point and its month files, each checked against the
 * digest of its bytes the point names. Throws when anything is missing or damaged.
 */
export function readBackup(folder, name) {
  const bytes = readFileSync(join(folder, name));
  if (!isPoint(name)) return JSON.parse(bytes.toString('utf8'));
  const point = JSON.parse(inflateSync(bytes).toString('utf8'));
  const filed = new Map();
  for (const [clave, mes, archivo, sha, filas] of point.meses) {
    const bytes = readFileSync(join(copiasOf(folder), 'meses', archivo));
    if (createHash('sha256').update(bytes).digest('hex') !== sha) throw new Error(`meses/${archivo} está dañado`);
    const text = inflateSync(bytes);
    const month = JSON.parse(text.toString('utf8'));
    if (month.clave !== clave || month.mes !== mes || month.filas.length !== filas) throw new Error(`meses/${archivo} no es el que la copia nombra`);
    filed.set(clave, [...(filed.get(clave) ?? []), ...month.filas]);
  }
  const data = {};
  for (const [key, ...rest] of point.data) {
    if (rest.length === 1) {
      data[key] = rest[0];
      continue;
    }
    const [count, own] = rest;
    // Places are 64-bit numbers, written as text.
    const all = [...own, ...(filed.get(key) ?? [])].sort((a, b) => (BigInt(a[0]) < BigInt(b[0]) ? -1 : 1));
    if (all.length !== count) throw new Error(`${name}: ${key} lacks elements`);
    data[key] = `[${all.map(([, text]) => text).join(',')}]`;
  }
  return { app: point.app, ver: point.ver, ts: point.ts, data };
}
