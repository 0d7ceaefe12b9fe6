// Starting the test build for a timed start-up: the clock starts just before WebDriver is asked
// to spawn the program, and stops in the page once the expected screen is drawn and the page
// takes the next task: then it takes input. The same host can be made to show a blank page
// instead of the shop: GLib's resource overlays serve an empty document in place of the page's
// index.html.
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { freePort } from '../../tests/e2e/lib/app.mjs';
import { testHost } from '../../tests/e2e/lib/build.mjs';
import { programsOn } from '../../tests/e2e/lib/processes.mjs';
import { waitFor } from '../../tests/e2e/lib/wait.mjs';
import { newSession } from '../../tests/e2e/lib/webdriver.mjs';
import { HELPERS } from './inpage.mjs';

const ENTRY_RESOURCE = '/com/zumi/varazivede/page/index.html';

function blankDocument(folder) {
  const file = join(folder, 'en-blanco.html');
  writeFileSync(file, '<!DOCTYPE html><html lang="es"><head><meta charset="UTF-8"><title>ZUMI</title></head><body></body></html>');
  return file;
}

/**
 * Starts the program on `root` and measures spawn → drawn and taking input. With `blank`, the
 * page is the empty document; otherwise the wait is for `[data-screen=home]`, and `readyMs`
 * is until the page holds all its records (a shop with many months is drawn from this month's
 * and takes input at once; the rest joins a moment later). With `reportes` (the owner's PIN),
 * `reportesMs` is until "Reportes" on "12 meses" is drawn with its figures, opened as soon as
 * the page takes input, and `unlockMs` the PIN's own part of it.
 * Resolves { ms, readyMs, reportesMs, unlockMs, session, stop }.
 */
export async function timedStart(root, options = {}) {
  try {
    return await timedStartOnce(root, options);
  } catch (error) {
    // A loaded machine can make one start miss WebDriver's time limit; one more try.
    process.stderr.write(`start failed (${error.message.split('\n')[0]}); trying again\n`);
    for (const pid of programsOn(root)) process.kill(pid, 'SIGKILL');
    await waitFor(() => programsOn(root).length === 0, 5000, 'the program to be killed');
    return timedStartOnce(root, options);
  }
}

async function timedStartOnce(root, { blank = false, scratch, reportes = null } = {}) {
  const env = { ...process.env };
  if (blank) env.G_RESOURCE_OVERLAYS = `${ENTRY_RESOURCE}=${blankDocument(scratch)}`;
  else delete env.G_RESOURCE_OVERLAYS;
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore', env });
  const base = `http://127.0.0.1:${port}`;
  await waitFor(() => fetch(`${base}/status`).then((r) => r.ok, () => false), 10000, 'WebKitWebDriver');
  const t0 = Date.now();
  let session;
  let answer;
  try {
    session = await newSession(base, {
      'webkitgtk:browserOptions': { binary: testHost, args: [root] },
      unhandledPromptBehavior: 'ignore',
    });
    answer = await session.executeAsync(
    `const done = arguments[arguments.length - 1];
     ${HELPERS}
     const B = window.__bench;
     const pin = arguments[1];
     (async () => {
       if (arguments[0]) await B.appear('[data-screen="home"]', 60000);
       await B.drawn();
       await B.idle();
       const at = Date.now();
       const root = document.getElementById('root');
       if (!root) return { at, readyAt: at, blank: true };
       let reportesAt = NaN, unlockMs = NaN;
       if (pin) {
         // As the owner would, as soon as the page takes input: Reportes, the PIN, 12 months.
         B.q('[data-nav="reportes"]').click();
         const gate = await B.appear('[data-screen="reportes"], [data-testid="pin-entrada"]', 10000);
         if (gate.matches('[data-testid="pin-entrada"]')) {
           const u0 = performance.now();
           const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
           set.call(gate, pin);
           gate.dispatchEvent(new Event('input', { bubbles: true }));
           await B.settle();
           gate.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
           await B.appear('[data-screen="reportes"]', 20000);
           unlockMs = performance.now() - u0;
         }
         (await B.appear('[data-testid="rango-12"]')).click();
         await B.appear('[data-testid="rango-12"][aria-pressed="true"]');
         await B.appear('[data-testid="tile-neta"]', 60000);
         await B.drawn();
         reportesAt = Date.now();
       }
       await B.poll(() => performance.getEntriesByName('zumi-inicio-completo').length > 0, 60000);
       return { at, readyAt: Date.now(), reportesAt, unlockMs, blank: false };
     })().then(done, (e) => done({ error: String(e) }));`,
      [!blank, reportes],
    );
    if (answer.error) throw new Error(answer.error);
  } catch (error) {
    await session?.close();
    driver.kill();
    throw error;
  }
  if (answer.blank !== blank) throw new Error(blank ? 'the blank page did not take' : 'the shop did not load');
  return {
    ms: answer.at - t0,
    readyMs: answer.readyAt - t0,
    reportesMs: answer.reportesAt - t0,
    unlockMs: answer.unlockMs,
    session,
    async stop() {
      await session.close();
      driver.kill();
      await new Promise((ok) => (driver.exitCode !== null ? ok() : driver.once('exit', ok)));
      try {
        await waitFor(() => programsOn(root).length === 0, 10000, 'the program to end');
      } catch {
        for (const pid of programsOn(root)) process.kill(pid, 'SIGKILL');
        await waitFor(() => programsOn(root).length === 0, 5000, 'the program to be killed');
      }
    },
  };
}
