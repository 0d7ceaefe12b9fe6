// Backups folder campaign: the folder is a file, cannot be written, or sits on a full disk.
// The program goes on: "Respaldar ahora" says "No se pudo", sales are still stored, and once
// the folder is usable again the next backup is written and pruned as usual.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { chmodSync, mkdirSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { testHost } from './lib/build.mjs';
import { programsOn } from './lib/processes.mjs';
import { backupFiles, backupsFolder } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';
import { reportCampaign } from './lib/faults.mjs';
import { page, sel } from './lib/page.mjs';
import { sellOne } from './lib/register.mjs';
import { storedText } from './lib/records.mjs';

const PIN = '4826';
const OLD = 16;

// Sixteen backups of past days: a good backup leaves the fifteen newest files.
function plantOldBackups(folder) {
  mkdirSync(folder, { recursive: true });
  for (let day = 1; day <= OLD; day++) {
    const name = `zumi-reposteria-202001${String(day).padStart(2, '0')}-120000.json`;
    writeFileSync(join(folder, name), JSON.stringify({ app: 'varazivede', ver: 1, ts: 0, data: {} }));
    const t = new Date(2020, 0, day, 12);
    utimesSync(join(folder, name), t, t);
  }
}

// A private mount over the backups folder is possible where the tests may make one (as root,
// in a mount namespace of the program's own); the program is started inside it.
const canMount = spawnSync('unshare', ['-m', 'true']).status === 0;

// A wrapper that mounts (a shell snippet on "$folder", without single quotes) and then
// runs the test build with its arguments.
function wrapperWithMount(root, snippet) {
  const wrapper = join(root, 'con-montaje.sh');
  writeFileSync(wrapper, `#!/bin/sh
exec unshare -m --propagation private sh -c '
  folder="$1"; shift
  ${snippet} || exit 97
  exec "${testHost}" "$@"' sh ${JSON.stringify(backupsFolder(root))} "$@"
`);
  chmodSync(wrapper, 0o755);
  return wrapper;
}

// Runs a command inside the program's mount namespace (to give the folder back).
function inProgramNamespace(root, command) {
  const [pid] = programsOn(root);
  execFileSync('nsenter', ['-t', String(pid), '-m', ...command]);
}

const CASES = [
  {
    name: 'the folder is a file',
    prepare(root) {
      mkdirSync(join(backupsFolder(root), '..'), { recursive: true });
      writeFileSync(backupsFolder(root), 'no soy una carpeta');
      return {};
    },
    giveBack(root) {
      rmSync(backupsFolder(root));
      plantOldBackups(backupsFolder(root));
    },
  },
  {
    name: 'the folder cannot be written',
    needsMount: process.getuid() === 0,
    prepare(root) {
      plantOldBackups(backupsFolder(root));
      if (process.getuid() !== 0) {
        chmodSync(backupsFolder(root), 0o500);
        return {};
      }
      // Root writes through permissions: the folder is mounted read-only instead.
      return { binary: wrapperWithMount(root, 'mount --bind "$folder" "$folder" && mount -o remount,ro,bind "$folder"') };
    },
    giveBack(root) {
      if (process.getuid() !== 0) chmodSync(backupsFolder(root), 0o700);
      else inProgramNamespace(root, ['mount', '-o', 'remount,rw,bind', backupsFolder(root)]);
    },
  },
  {
    name: 'the folder is on a full disk',
    needsMount: true,
    prepare(root) {
      plantOldBackups(backupsFolder(root));
      // A small file system over the folder, filled up before the program starts.
      return {
        binary: wrapperWithMount(root,
          'mount -t tmpfs -o size=64k tmpfs "$folder" && { dd if=/dev/zero of="$folder/relleno" bs=4k count=64 2>/dev/null; true; }'),
      };
    },
    giveBack(root) {
      inProgramNamespace(root, ['umount', backupsFolder(root)]);
    },
  },
];

describe('backups folder campaign', () => {
  const failures = [];
  let runs = 0;

  for (const c of CASES) {
    test(c.name, { skip: c.needsMount && !canMount ? 'no mount namespace here' : false }, async () => {
      const root = tempFolder();
      let app;
      try {
        const { binary } = c.prepare(root);
        app = await startApp(root, binary ? { binary } : {});
        runs++;
        const p = page(app.session);
        await p.openAsOwner('admin', PIN);
        await p.click(sel.tid('respaldar-ahora'));
        await p.waitForText(sel.tid('copias-estado'), 'No se pudo');

        // Sales go on.
        const id = await sellOne(app.session, p);
        const ventas = JSON.parse((await storedText(app.session, 'dulce_ventas')) ?? '[]');
        if (!ventas.some((v) => String(v.id) === id)) failures.push(`${c.name}: the sale is not stored`);

        // The folder usable again: the next backup is written and pruned.
        c.giveBack(root);
        await p.openAsOwner('admin', PIN);
        await p.click(sel.tid('respaldar-ahora'));
        await p.waitForText(sel.tid('copias-estado'), 'Copia guardada ✓');
        const names = backupFiles(backupsFolder(root));
        if (names.length !== 15) failures.push(`${c.name}: ${names.length} backups after pruning`);
        if (names.includes('zumi-reposteria-20200101-120000.json')) failures.push(`${c.name}: the oldest backup was kept`);
        if (!(names.at(-1) > 'zumi-reposteria-2021')) failures.push(`${c.name}: the new backup is not there`);
      } catch (error) {
        failures.push(`${c.name}: ${error.message.split('\n')[0]}`);
      } finally {
        await app?.stop();
        removeFolder(root);
      }
      assert.deepEqual(failures.filter((f) => f.startsWith(c.name)), []);
    });
  }

  test('the campaign figures', () => {
    reportCampaign('backups folder unusable', { runs, failures });
  });
});
