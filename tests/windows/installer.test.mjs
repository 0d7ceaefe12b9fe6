// The Windows installer under Wine: a silent per-user install puts the program and its
// shortcuts in place; the silent uninstall takes them away and leaves the records alone.
import { test, describe, before } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { waitFor } from '../e2e/lib/wait.mjs';
import { installer, needWindowsBuild, roamingData, runUnderWine, wineIdle, winePrefix, wineUser, windowsBuild } from './lib.mjs';

const NAME = 'ZUMI Vozivorero';
const installDir = () => join(wineUser(), 'AppData', 'Local', 'Programs', NAME);
const startMenu = () => join(wineUser(), 'AppData', 'Roaming', 'Microsoft', 'Windows', 'Start Menu', 'Programs', `${NAME}.lnk`);
const desktop = () => join(wineUser(), 'Desktop', `${NAME}.lnk`);
const userRegistry = () => readFileSync(join(winePrefix, 'user.reg'), 'latin1');

describe('the Windows installer', () => {
  before(() => {
    needWindowsBuild(installer, join(windowsBuild, 'zumi.exe'));
    rmSync(installDir(), { recursive: true, force: true });
  });

  test('installs silently for this user, with its shortcuts', () => {
    const run = runUnderWine([installer, '/S']);
    assert.equal(run.status, 0, run.output);
    wineIdle();
    assert.ok(readFileSync(join(installDir(), 'zumi.exe')).equals(readFileSync(join(windowsBuild, 'zumi.exe'))), 'the built zumi.exe');
    assert.ok(existsSync(join(installDir(), 'zumi.ico')));
    assert.ok(existsSync(join(installDir(), 'desinstalar.exe')));
    assert.ok(existsSync(startMenu()), 'a Start-menu shortcut');
    assert.ok(existsSync(desktop()), 'a desktop shortcut');
    assert.match(readFileSync(startMenu(), 'latin1'), /zumi\.exe/i);
    assert.match(userRegistry(), /Uninstall\\\\com\.zumi\.varazivede/);
  });

  test('uninstalls silently and keeps the records and backups', async () => {
    mkdirSync(join(roamingData(), 'copias'), { recursive: true });
    writeFileSync(join(roamingData(), 'copias', 'zumi-reposteria-20261215-163000.json'), '{"app":"varazivede"}');
    writeFileSync(join(roamingData(), 'registros.sqlite3'), 'los registros');
    const run = runUnderWine([join(installDir(), 'desinstalar.exe'), '/S']);
    assert.equal(run.status, 0, run.output);
    // The uninstaller runs on from a copy of itself: wait for it to finish.
    await waitFor(() => !existsSync(join(installDir(), 'zumi.exe')) && !existsSync(startMenu()), 60000, 'the uninstall');
    wineIdle();
    assert.ok(!existsSync(desktop()));
    assert.doesNotMatch(userRegistry(), /Uninstall\\\\com\.zumi\.varazivede/);
    assert.equal(readFileSync(join(roamingData(), 'registros.sqlite3'), 'utf8'), 'los registros');
    assert.ok(existsSync(join(roamingData(), 'copias', 'zumi-reposteria-20261215-163000.json')));
  });
});
