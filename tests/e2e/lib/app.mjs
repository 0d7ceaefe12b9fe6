// Starts the test build of the program under WebKitWebDriver and hands tests a session.
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, readlinkSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { newSession } from './webdriver.mjs';

export const buildDir = resolve(process.env.ZUMI_BUILD_DIR ?? 'build');
export const testHost = join(buildDir, 'zumi-test');

export function tempFolder(prefix = 'zumi-e2e-') {
  return mkdtempSync(join(tmpdir(), prefix));
}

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

export function freePort() {
  return new Promise((ok, fail) => {
    const server = createServer();
    server.unref();
    server.on('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => ok(port));
    });
  });
}

// Waits until check() returns a truthy value, or throws after `ms`.
export async function waitFor(check, ms = 10000, what = 'condition') {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// Processes of the test build running on `root` (read from /proc).
export function programsOn(root) {
  const pids = [];
  for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
      if (args[0] === testHost && args.includes(root)) pids.push(Number(pid));
    } catch {
      // gone meanwhile
    }
  }
  return pids;
}

// Waits for the program on `root` to end, killing it when it lingers: the next run on the
// same folder must not find the profile still taken.
async function programEnded(root) {
  try {
    await waitFor(() => programsOn(root).length === 0, 10000, 'the program to end');
  } catch {
    for (const pid of programsOn(root)) process.kill(pid, 'SIGKILL');
    await waitFor(() => programsOn(root).length === 0, 5000, 'the program to be killed');
  }
}

// One run of the program on `root` (a fresh folder when omitted). Call stop() when done.
// `binary` may be a wrapper that ends by running the test build (exec) with its arguments.
// Animations are off unless asked for: a click must not land on a dialog still moving.
export async function startApp(root = tempFolder(), { args = [], binary = testHost, animations = false } = {}) {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: ['ignore', process.env.ZUMI_E2E_VERBOSE ? 'inherit' : 'ignore', 'pipe'],
  });
  let driverLog = '';
  // ZUMI_E2E_VERBOSE=1 shows what the driver and the program print (console messages too).
  driver.stderr.on('data', (d) => {
    driverLog += d;
    if (process.env.ZUMI_E2E_VERBOSE) process.stderr.write(d);
  });
  const base = `http://127.0.0.1:${port}`;
  await waitFor(() => fetch(`${base}/status`).then((r) => r.ok, () => false), 10000, 'WebKitWebDriver');
  let session;
  try {
    session = await newSession(base, {
      'webkitgtk:browserOptions': { binary, args: [...(animations ? [] : ['--sin-animaciones']), ...args, root] },
      // An alert the page shows at start stays for the test to read.
      unhandledPromptBehavior: 'ignore',
    });
  } catch (error) {
    const holders = lockHolders(root);
    driver.kill();
    await programEnded(root);
    throw new Error(`${error.message}\n${driverLog}${holders.length ? `\nthe instance lock is held by: ${holders.join('; ')}` : ''}`);
  }
  // The page is ready once the shell has rendered into #root.
  // An alert the page opens at start (a message for the owner) also means it is up.
  await waitFor(() => session.execute('return document.readyState === "complete" && !!document.querySelector("#root > *")')
    .catch((error) => /alert/i.test(error.message)), 20000, 'the page');
  // Taken now, while the program is surely running: at its end its command line goes before
  // its files are closed, so only its process id tells when it has wholly ended.
  const started = programsOn(root);
  return {
    root,
    session,
    /** SIGKILL for the program and its web processes; the driver goes too. */
    async crash() {
      const pids = killProgram(root);
      driver.kill('SIGKILL');
      await new Promise((ok) => (driver.exitCode !== null || driver.signalCode ? ok() : driver.once('exit', ok)));
      await programEnded(root);
      await processesGone([...started, ...pids]);
    },
    async stop() {
      await session.close();
      driver.kill();
      await new Promise((ok) => (driver.exitCode !== null ? ok() : driver.once('exit', ok)));
      await programEnded(root);
      await processesGone(started);
    },
  };
}

// Every process with the program's instance lock open, with its command line and parent.
function lockHolders(root) {
  const lock = join(root, 'data', 'com.zumi.varazivede', 'instancia.lock');
  const holders = [];
  for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const fds = readdirSync(`/proc/${pid}/fd`);
      if (!fds.some((fd) => { try { return readlinkSync(`/proc/${pid}/fd/${fd}`) === lock; } catch { return false; } })) continue;
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const cmd = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').join(' ');
      holders.push(`${pid} (${stat.slice(stat.lastIndexOf(')') + 2).split(' ').slice(0, 2).join(' ppid ')}) ${cmd}`);
    } catch {
      // gone meanwhile, or not ours to read
    }
  }
  return holders;
}

// The program's web processes: children of the program, found through /proc.
function childrenOf(pid) {
  const kids = [];
  for (const entry of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === pid) kids.push(Number(entry), ...childrenOf(Number(entry)));
    } catch {
      // gone meanwhile
    }
  }
  return kids;
}

/**
 * Kills the program on `root` and its web processes at once, as a crash or a power cut
 * would. Answers their ids, for processesGone().
 */
export function killProgram(root) {
  const pids = programsOn(root).flatMap((pid) => [pid, ...childrenOf(pid)]);
  for (const pid of pids) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // already gone
    }
  }
  return pids;
}

/**
 * Waits until the processes have wholly ended. A killed program loses its command line
 * while one of its threads may still be finishing a disk write and holding its files (the
 * instance lock among them): a start before that would find the program still open.
 */
export async function processesGone(pids, ms = 30000) {
  await waitFor(() => pids.every(ended), ms, `processes ${pids.join(', ')} to end`);
}

// Gone, or a zombie with no thread of it left running (what is left waits to be reaped).
function ended(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const state = stat.slice(stat.lastIndexOf(')') + 2, stat.lastIndexOf(')') + 3);
    return (state === 'Z' || state === 'X') && readdirSync(`/proc/${pid}/task`).length <= 1;
  } catch {
    return true;
  }
}

export function removeFolder(root) {
  rmSync(root, { recursive: true, force: true });
}
