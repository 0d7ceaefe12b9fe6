// The browser shell under test: the program serves the page on loopback and Debian's
// Chromium shows it in app mode, driven by chromedriver. Either the program starts Chromium
// itself (as on a real machine; the driver attaches through a debugging port), or a test
// build that only prints where its launch page is (the Windows build under Wine) is opened
// by the driver's own Chromium.
import { spawn } from 'node:child_process';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { readdirSync, readFileSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';
import { freePort } from '../e2e/lib/app.mjs';
import { buildDir } from '../e2e/lib/build.mjs';
import { waitFor } from '../e2e/lib/wait.mjs';
import { newSession } from '../e2e/lib/webdriver.mjs';

export const browserHost = join(buildDir, 'zumi-navegador-test');
export const chromium = '/usr/bin/chromium';
// As root (CI) Chromium runs only without its sandbox; nothing but our own page is opened.
export const CHROMIUM_FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--password-store=basic'];

async function startDriver() {
  const port = await freePort();
  const driver = spawn('chromedriver', [`--port=${port}`], { stdio: ['ignore', 'ignore', 'pipe'] });
  let log = '';
  driver.stderr.on('data', (d) => (log += d));
  const base = `http://127.0.0.1:${port}`;
  await waitFor(() => fetch(`${base}/status`).then((r) => r.ok, () => false), 15000, 'chromedriver');
  return { driver, base, log: () => log };
}

async function pageReady(session) {
  await waitFor(() => session.execute('return document.readyState === "complete" && !!document.querySelector("#root > *")')
    .catch(() => false), 30000, 'the page');
}

function ended(child) {
  return new Promise((ok) => (child.exitCode !== null || child.signalCode ? ok() : child.once('exit', ok)));
}

// Processes whose command line holds `text` (Chromium's, found by its profile folder).
export function processesWith(text) {
  const pids = [];
  for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      if (readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes(text)) pids.push(Number(pid));
    } catch {
      // gone meanwhile
    }
  }
  return pids;
}

/** The program on `root`, started as the user starts it: it opens Chromium in app mode. */
export async function startBrowserShell(root, { args = [] } = {}) {
  const debugPort = await freePort();
  const program = spawn(browserHost, [
    `--navegador=${chromium}`,
    ...[...CHROMIUM_FLAGS, `--remote-debugging-port=${debugPort}`].map((a) => `--arg-navegador=${a}`),
    ...args,
    root,
  ], { stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  program.stdout.on('data', (d) => (output += d));
  program.stderr.on('data', (d) => (output += d));
  try {
    await waitFor(() => fetch(`http://127.0.0.1:${debugPort}/json/version`).then((r) => r.ok, () => false), 30000, 'Chromium');
  } catch (error) {
    program.kill('SIGKILL');
    throw new Error(`${error.message}\n${output}`);
  }
  const { driver, base, log } = await startDriver();
  let session;
  try {
    session = await newSession(base, { browserName: 'chrome', 'goog:chromeOptions': { debuggerAddress: `127.0.0.1:${debugPort}` } });
    await pageReady(session);
  } catch (error) {
    driver.kill();
    program.kill('SIGKILL');
    throw new Error(`${error.message}\n${output}\n${log()}`);
  }
  const browserId = () => fetch(`http://127.0.0.1:${debugPort}/json/version`)
    .then((r) => r.json()).then((v) => v.webSocketDebuggerUrl, () => null);
  const firstBrowser = await browserId();
  return {
    program,
    session,
    output: () => output,
    /** The address the page was served from. */
    origin: () => session.execute('return location.origin'),
    /** After the program has started its window again: a session on the new browser. */
    async reattach() {
      const old = firstBrowser;
      await waitFor(async () => { const id = await browserId(); return id && id !== old; }, 30000, 'a new Chromium');
      session = await newSession(base, { browserName: 'chrome', 'goog:chromeOptions': { debuggerAddress: `127.0.0.1:${debugPort}` } });
      this.session = session;
      await pageReady(session);
    },
    /** The program and its browser killed at once, as a power cut would. */
    async crash() {
      const browsers = processesWith(`--user-data-dir=${resolve(root)}`);
      program.kill('SIGKILL');
      for (const pid of browsers) {
        try { process.kill(pid, 'SIGKILL'); } catch { /* gone */ }
      }
      driver.kill('SIGKILL');
      await Promise.all([ended(program), ended(driver)]);
      await waitFor(() => processesWith(`--user-data-dir=${resolve(root)}`).length === 0, 20000, 'Chromium to end');
    },
    /** Closes the app's window, as the user does; the program ends with it. */
    async close() {
      await session.closeWindow().catch(() => {});
      driver.kill();
      await ended(driver);
      await Promise.race([ended(program), sleep(20000).then(() => { throw new Error('the program outlived its window'); })]);
      await waitFor(() => processesWith(`--user-data-dir=${resolve(root)}`).length === 0, 20000, 'Chromium to end');
    },
  };
}

/**
 * A program that prints the path of its launch page (`command` with `args`; the Windows build
 * under Wine), opened by the driver's own Chromium with its profile in `profile`. `localPath`
 * turns the printed path into one of this system.
 */
export async function openPrintedLaunchPage(command, args, profile, { env = process.env, localPath = (p) => p } = {}) {
  const program = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'], env });
  let output = '';
  program.stdout.on('data', (d) => (output += d));
  program.stderr.on('data', (d) => (output += d));
  const printed = await waitFor(() => /^(.*abrir-zumi\.html)\r?$/m.exec(output)?.[1], 120000, 'the launch page')
    .catch((error) => { program.kill('SIGKILL'); throw new Error(`${error.message}\n${output}`); });
  const address = pathToFileURL(localPath(printed)).href;
  const { driver, base, log } = await startDriver();
  let session;
  try {
    session = await newSession(base, {
      browserName: 'chrome',
      'goog:chromeOptions': { binary: chromium, args: [...CHROMIUM_FLAGS, `--user-data-dir=${profile}`, `--app=${address}`] },
    });
    await pageReady(session);
  } catch (error) {
    driver.kill();
    program.kill('SIGKILL');
    throw new Error(`${error.message}\n${output}\n${log()}`);
  }
  return {
    program,
    session,
    address,
    output: () => output,
    async stop() {
      await session.close().catch(() => {});
      driver.kill();
      program.kill('SIGKILL');
      await Promise.all([ended(program), ended(driver)]);
    },
  };
}
