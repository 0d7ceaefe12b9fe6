// The Windows build under Wine: where its files are, and how to run them.
import { spawnSync } from 'node:child_process';
import { closeSync, existsSync, mkdtempSync, openSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir, userInfo } from 'node:os';
import { join, resolve } from 'node:path';

const repo = resolve(new URL('../..', import.meta.url).pathname);
export const windowsBuild = resolve(process.env.ZUMI_WINDOWS_BUILD ?? join(repo, 'build-windows'));
export const winePrefix = resolve(process.env.ZUMI_WINEPREFIX ?? join(repo, 'build', 'wine', 'prefix'));
export const wine = join(repo, 'tools', 'windows', 'wine.sh');
export const installer = join(repo, 'dist', 'windows', 'ZUMI-Vozivorero-setup.exe');
export const wineEnv = { ...process.env, ZUMI_WINEPREFIX: winePrefix };

/** The Wine user's own folder in the prefix (C:\users\NAME). */
export const wineUser = () => join(winePrefix, 'drive_c', 'users', userInfo().username);
export const roamingData = () => join(wineUser(), 'AppData', 'Roaming', 'com.zumi.varazivede');

/** A path the Windows program printed (C:\\... or Z:\\...), as a path of this system. */
export function linuxPathOf(windowsPath) {
  const [, drive, rest] = /^([A-Za-z]):\\(.*)$/.exec(windowsPath) ?? [];
  if (!drive) throw new Error(`not a Windows path: ${windowsPath}`);
  const parts = rest.split('\\');
  return drive.toUpperCase() === 'Z' ? join('/', ...parts) : join(winePrefix, `drive_${drive.toLowerCase()}`, ...parts);
}

export function needWindowsBuild(...files) {
  for (const file of files) {
    if (!existsSync(file)) throw new Error(`${file} is missing: run make windows first`);
  }
}

/**
 * Runs a Windows program to its end, with `input` on its standard input when given; answers
 * its status and output. The output goes through a file: Wine's own helper processes may hold
 * a pipe open long after the program ended.
 */
export function runUnderWine(args, { timeout = 120000, input } = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'zumi-wine-run-'));
  const file = join(folder, 'salida.txt');
  const fd = openSync(file, 'w');
  try {
    const run = spawnSync(wine, args, { env: wineEnv, stdio: [input === undefined ? 'ignore' : 'pipe', fd, fd], input, timeout });
    return { status: run.status, output: readFileSync(file, 'utf8') };
  } finally {
    closeSync(fd);
    rmSync(folder, { recursive: true, force: true });
  }
}

/** Waits until Wine's server has nothing left running in the prefix. */
export function wineIdle() {
  spawnSync('wineserver', ['-w'], { env: { ...process.env, WINEPREFIX: winePrefix }, timeout: 60000 });
}
