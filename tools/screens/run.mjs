// `make screens`: the test build with a seeded shop of about a year, every view of views.mjs in
// both themes and both layouts as PNG pictures in build/screens/, the printed documents turned
// into PNG with pdftoppm, and index.html showing them all. With --docs it also refreshes the
// README's pictures in docs/. Runs under Xvfb; any view that cannot be reached ends the run
// with a message naming it.
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, lstatSync, mkdirSync, readFileSync, readdirSync, renameSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

// The shop's clock and calendar: every run sees the same day at the same hour in Caracas.
process.env.TZ = 'America/Caracas';
const TODAY = Date.UTC(2026, 11, 15, 20, 30); // Tuesday 15 December 2026, 16:30 local
// Painted through the GPU path, or by several threads at once, the same page comes out a few
// pixels different from one start to the next (shadows, gradients, scaled photos); painted on
// the CPU by one thread it comes out the same every time.
process.env.WEBKIT_SKIA_ENABLE_CPU_RENDERING = '1';
process.env.WEBKIT_SKIA_CPU_PAINTING_THREADS = '0';
const SEED = 2026;
const SALES = 365 * 50; // about a year at the generator's fifty sales a day
const PHOTOS = 8;
const PIN = '2580';

const here = fileURLToPath(new URL('.', import.meta.url));
const repo = resolve(here, '../..');
const { recordsWhole, removeFolder, startApp, tempFolder } = await import('../../tests/e2e/lib/app.mjs');
const { buildDir } = await import('../../tests/e2e/lib/build.mjs');
const { backupFiles, backupsFolder } = await import('../../tests/e2e/lib/backups.mjs');
const { waitFor } = await import('../../tests/e2e/lib/wait.mjs');
const { page, sel, dialogText, acceptDialog, dismissDialog } = await import('../../tests/e2e/lib/page.mjs');
const { printedText } = await import('../../tests/e2e/lib/printed.mjs');
const { shop } = await import('../../bench/lib/history.mjs');
const { photos, store } = await import('../../bench/lib/fixture.mjs');
const { fixedClockOverlay } = await import('./clock.mjs');
const { LAYOUTS, THEMES, VIEWS, pictureName } = await import('./views.mjs');
const { writeIndex } = await import('./index-page.mjs');
const { DOCS, shrink } = await import('./docs.mjs');

const docs = process.argv.includes('--docs');
const out = join(buildDir, 'screens');
const started = Date.now();
const log = (text) => process.stderr.write(`[${((Date.now() - started) / 1000).toFixed(0).padStart(3)} s] ${text}\n`);

/** The page helpers the views use, over one running program in one layout. */
function viewer(app, layout) {
  const p = page(app.session);
  const { session } = app;
  const js = (script, args = []) => session.execute(script, args);
  const downloads = join(app.root, 'descargas');
  return {
    p,
    click: (css) => p.click(css),
    type: (css, text) => p.type(css, text),
    waitFor: (css, ms = 10000) => p.waitFor(css, ms),
    /** Opens a screen through the navigation (the menu panel in the narrow layout), past the PIN. */
    async open(id) {
      if (layout.name === 'angosto' && !(await p.exists(sel.nav(id)))) await p.click(sel.tid('menu-btn'));
      await p.openAsOwner(id, PIN);
      await js('window.scrollTo(0, 0)');
    },
    /** Scrolls the page until the element stands at the top of the window. */
    async scrollTo(css) {
      await p.waitFor(css);
      // Below the narrow layout's header, which stays at the top.
      await js(`document.querySelector(arguments[0]).scrollIntoView({ block: 'start' });
        const cabecera = document.querySelector('[data-testid="mobile-header"]');
        if (cabecera) window.scrollBy(0, -cabecera.getBoundingClientRect().height - 8);`, [css]);
    },
    /** Closes the open dialog through its "✕", if one is open. */
    async closeDialog() {
      const cerrar = '[role="dialog"] button[aria-label="Cerrar"]';
      if (await p.exists(cerrar)) await p.click(cerrar);
      await waitFor(async () => !(await p.exists('[role="dialog"]')), 5000, 'the dialog to close');
    },
    /** Clicks a button that downloads a file and answers the file's path once it is whole. */
    async download(css) {
      const before = new Set(existsSync(downloads) ? readdirSync(downloads) : []);
      await p.click(css);
      return waitFor(() => {
        const fresh = (existsSync(downloads) ? readdirSync(downloads) : []).find((n) => !before.has(n) && n.endsWith('.json'));
        if (!fresh) return null;
        try {
          JSON.parse(readFileSync(join(downloads, fresh), 'utf8'));
          return join(downloads, fresh);
        } catch {
          return null; // still being written
        }
      }, 15000, `the file downloaded by ${css}`);
    },
    /** Hands a file to a file input, as the file chooser would. */
    choose: async (css, file) => session.type(await session.find(css), file),
    /** The text of the question the web view asks, once it shows. */
    question: () => waitFor(() => dialogText(session).catch(() => null), 10000, 'the question'),
    /** Answers the open question and waits for it to close. */
    async answer(yes) {
      await (yes ? acceptDialog(session) : dismissDialog(session));
      await waitFor(() => dialogText(session).then(() => false, () => true), 5000, 'the question to close');
    },
    /**
     * Waits until fonts and images are in and two frames are drawn. No caret blinks in the
     * picture, and the pointer rests in the corner, where it raises no button under it.
     */
    settle: async () => {
      await session.performActions([{ type: 'pointer', id: 'raton', parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pointerMove', duration: 0, x: 1, y: 1, origin: 'viewport' }] }]);
      return session.executeAsync(
      `const done = arguments[arguments.length - 1];
       document.activeElement?.blur?.();
       Promise.all([document.fonts.ready, ...[...document.images].map((i) => i.decode().catch(() => {}))])
         // A scaled picture is first painted quickly and half a second later painted well.
         .then(() => new Promise((ok) => setTimeout(ok, document.images.length ? 700 : 0)))
         .then(() => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 50))));`);
    },
  };
}

/** Fills `root` with the seeded shop and makes the PIN, for each run to start from a copy of. */
async function seedShop(root) {
  const app = await startApp(root);
  try {
    const fotos = await photos(app.session, PHOTOS);
    const records = shop(SALES, { seed: SEED, until: TODAY, fotos });
    await store(app.session, { ...records, dulce_perfil: { nombre: 'Dulce Vida', rif: '', tel: '0414-5551234', dir: '', ig: '@dulcevida', logo: '' } });
    await app.session.refresh();
    await waitFor(() => page(app.session).exists(sel.screen('home')), 30000, 'the page after seeding');
    await recordsWhole(app.session);
    await page(app.session).openAsOwner('admin', PIN);
  } finally {
    await app.stop();
  }
  fixedBackups(root);
}

/**
 * Fills the automatic backups list (it shows the eight newest) with eight backups of fixed
 * names: those the program writes during a run, named after the real clock, then change the
 * list's entries but not its length, nor the screens' height.
 */
function fixedBackups(root) {
  const folder = backupsFolder(root);
  const written = backupFiles(folder);
  if (written.length === 0) throw new Error('the seeded shop wrote no backup to copy');
  const content = readFileSync(join(folder, written.at(-1)));
  // A restore point copied keeps its kind (its month files stay where they are).
  const extension = written.at(-1).slice(written.at(-1).indexOf('.'));
  for (const name of written) rmSync(join(folder, name));
  for (let k = 0; k < 8; k++) {
    const file = join(folder, `zumi-reposteria-20261215-16${String(k).padStart(2, '0')}00${extension}`);
    writeFileSync(file, content);
    // Older than any the program writes: when it keeps its fifteen newest, these go first.
    const time = new Date(Date.UTC(2026, 0, 1) + k * 1000);
    utimesSync(file, time, time);
  }
}

/** The n-th print of the program on `root` as PNG pictures named after the document. */
async function printedPicture(root, n, name) {
  await printedText(root, n, { what: `the printed ${name}` });
  const prefix = join(out, `impreso-${name}`);
  execFileSync('pdftoppm', ['-png', '-r', '110', join(root, 'impresiones', `print-${n}.pdf`), prefix]);
  const pages = readdirSync(out).filter((f) => f.startsWith(`impreso-${name}-`)).sort();
  if (pages.length === 0) throw new Error(`the printed ${name} gave no page`);
  if (pages.length === 1) renameSync(join(out, pages[0]), `${prefix}.png`);
}

/** Every view in one layout and theme, from a fresh copy of the shop; prints when asked. */
async function pictures(shopRoot, layout, theme, printing) {
  const root = tempFolder('zumi-screens-');
  // The ended program's instance socket is left behind; it is no record.
  cpSync(shopRoot, root, { recursive: true, filter: (from) => !lstatSync(from).isSocket() });
  const app = await startApp(root, { args: ['--sin-tamano-minimo'] });
  let prints = 0;
  try {
    const rect = await app.session.setWindowRect({ width: layout.width, height: layout.height });
    const ui = viewer(app, layout);
    // The pictures show the whole year: the rest of the records is in first.
    await recordsWhole(app.session);
    await ui.p.waitFor(sel.tid(layout.name === 'angosto' ? 'mobile-header' : 'sidebar'), 10000);
    const tema = () => app.session.execute('return document.documentElement.getAttribute("data-theme")');
    if ((await tema()) !== theme.value) await ui.click(sel.tid('theme-btn'));
    await waitFor(async () => (await tema()) === theme.value, 5000, `the ${theme.name} theme`);
    for (const view of VIEWS) {
      const name = pictureName(view, layout, theme);
      let step = 'reach';
      try {
        await view.show(ui);
        const file = join(out, `${name}.png`);
        if (view.question) {
          const text = await ui.question();
          if (!text.includes(view.ready)) throw new Error(`the question reads "${text}"`);
          // GTK draws the question a moment after it is asked.
          await sleep(500);
          execFileSync(join(buildDir, 'grab-screen'), [rect.x, rect.y, rect.width, rect.height, file].map(String));
        } else {
          await ui.waitFor(view.ready);
          await ui.settle();
          if (!(await ui.p.exists(view.ready))) throw new Error(`${view.ready} went away`);
          writeFileSync(file, Buffer.from(await app.session.screenshot(), 'base64'));
        }
        if (printing && view.print) {
          step = `print the ${view.print.name} from`;
          await ui.click(view.print.button);
          await printedPicture(root, ++prints, view.print.name);
        }
        step = 'leave';
        if (view.leave) await view.leave(ui);
      } catch (error) {
        throw new Error(`could not ${step} the view "${name}": ${error.message.split('\n')[0]}`);
      }
    }
    if (docs) await shrinkReady(app.session);
  } finally {
    await app.stop();
    removeFolder(root);
  }
}

/** The README's pictures whose originals are there by now, made small in the page itself. */
const shrunk = new Set();
async function shrinkReady(session) {
  mkdirSync(join(repo, 'docs'), { recursive: true });
  for (const d of DOCS.filter((x) => !shrunk.has(x.file) && existsSync(join(out, `${x.from}.png`)))) {
    await shrink(session, join(out, `${d.from}.png`), join(repo, 'docs', d.file), d);
    shrunk.add(d.file);
  }
}

const scratch = tempFolder('zumi-screens-reloj-');
const shopRoot = tempFolder('zumi-screens-tienda-');
try {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  process.env.G_RESOURCE_OVERLAYS = fixedClockOverlay(scratch, TODAY, join(repo, 'page', 'dist', 'app.js'));
  log('seeding a shop of about a year…');
  await seedShop(shopRoot);
  let first = true;
  for (const layout of LAYOUTS) {
    for (const theme of THEMES) {
      log(`${layout.name} · ${theme.name}…`);
      await pictures(shopRoot, layout, theme, first);
      first = false;
    }
  }
  const missing = DOCS.filter((d) => docs && !shrunk.has(d.file)).map((d) => d.from);
  if (missing.length) throw new Error(`no picture for the README: ${missing.join(', ')}`);
  writeIndex(out);
  log(`${readdirSync(out).filter((f) => f.endsWith('.png')).length} pictures and index.html in ${out}`);
} catch (error) {
  process.stderr.write(`make screens: ${error.message}\n`);
  process.exitCode = 1;
} finally {
  removeFolder(shopRoot);
  removeFolder(scratch);
}
