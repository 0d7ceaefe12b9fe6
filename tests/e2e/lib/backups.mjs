// The program's backups folder under a test's data folder, and the backup files in it.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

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

export function readBackup(folder, name) {
  return JSON.parse(readFileSync(join(folder, name), 'utf8'));
}
