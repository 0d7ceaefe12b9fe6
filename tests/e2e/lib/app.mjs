// Starts the test build of the program under WebKitWebDriver and hands tests a session;
// a fresh data folder for each run, and its removal.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { newSession } from './webdriver.mjs';
import { testHost } from './build.mjs';
import { killProgram, lockHolders, processesGone, programEnded, programsOn } from './processes.mjs';
import { waitFor } from './wait.mjs';

export function tempFolder(prefix = 'zumi-e2e-') {
  return mkdtempSync(join(tmpdir(), prefix));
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

// Under Xvfb the web view's GPU paths run on Mesa's software GL (llvmpipe), whose JIT now and
// then crashes the web process's compositor thread mid-test (the kernel logs a segfault in
// libLLVM or swrast_dri). The pages work the same without compositing, so the tests run the
// program on the CPU, which no test here is about; a shop's own screen keeps its GPU.
export const SIN_GPU = { WEBKIT_DISABLE_COMPOSITING_MODE: '1' };

// One run of the program on `root` (a fresh folder when omitted). Call stop() when done.
// `binary` may be a wrapper that ends by running the test build (exec) with its arguments.
// Animations are off unless asked for: a click must not land on a dialog still moving.
// `gpu` draws as a shop's screen does, for pictures (WebDriver's screenshot waits for the
// compositor, so it needs it).
export async function startApp(root = tempFolder(), { args = [], binary = testHost, animations = false, gpu = false } = {}) {
  const port = await freePort();
  // The driver starts the program with its own environment.
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: ['ignore', process.env.ZUMI_E2E_VERBOSE ? 'inherit' : 'ignore', 'pipe'],
    env: gpu ? process.env : { ...process.env, ...SIN_GPU },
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
  // The page is ready once the shell has rendered into #root: it takes input at once (a shop
  // with many months is drawn from this month first, and the rest joins it a moment later).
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

/**
 * Waits until the page holds every record it works with: a shop with many months takes input
 * from this month's first and joins the rest a moment later (the page marks its timeline then).
 */
export function recordsWhole(session, ms = 30000) {
  return waitFor(() => session.execute("return performance.getEntriesByName('zumi-inicio-completo').length > 0")
    .catch(() => false), ms, 'the rest of the records');
}

export function removeFolder(root) {
  rmSync(root, { recursive: true, force: true });
}
