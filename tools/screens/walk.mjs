// Walking the views of views.mjs over the running test build, as `make screens` and the
// accessibility test do: the seeded shop they start from, the fixed day and clock, and the
// helpers the views use to reach each view as a person would.
import { cpSync, existsSync, lstatSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { recordsWhole, startApp, tempFolder } from '../../tests/e2e/lib/app.mjs';
import { backupFiles, backupsFolder } from '../../tests/e2e/lib/backups.mjs';
import { waitFor } from '../../tests/e2e/lib/wait.mjs';
import { page, sel, dialogText, acceptDialog, dismissDialog } from '../../tests/e2e/lib/page.mjs';
import { shop } from '../../bench/lib/history.mjs';
import { photos, store } from '../../bench/lib/fixture.mjs';
import { fixedClockOverlay } from './clock.mjs';

export const TODAY = Date.UTC(2026, 11, 15, 20, 30); // Tuesday 15 December 2026, 16:30 local
export const SEED = 2026;
export const PHOTOS = 8;
export const PIN = '2580';

/**
 * The shop's clock and calendar, and a painting that comes out the same every time: every run
 * sees the same day at the same hour in Caracas. Painted through the GPU path, or by several
 * threads at once, the same page comes out a few pixels different from one start to the next
 * (shadows, gradients, scaled photos); painted on the CPU by one thread it comes out the same.
 * `scratch` holds the page's bundle with the fixed clock.
 */
export function fixedWorld(scratch, bundle) {
  process.env.TZ = 'America/Caracas';
  process.env.WEBKIT_SKIA_ENABLE_CPU_RENDERING = '1';
  process.env.WEBKIT_SKIA_CPU_PAINTING_THREADS = '0';
  process.env.G_RESOURCE_OVERLAYS = fixedClockOverlay(scratch, TODAY, bundle);
}

/** The page helpers the views use, over one running program in one layout. */
export function viewer(app, layout) {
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

/**
 * Fills `root` with the seeded shop of `sales` sales (about fifty a day up to TODAY) and makes
 * the PIN, for each run to start from a copy of.
 */
export async function seedShop(root, sales) {
  const app = await startApp(root);
  try {
    const fotos = await photos(app.session, PHOTOS);
    const records = shop(sales, { seed: SEED, until: TODAY, fotos });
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
export function fixedBackups(root) {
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


/** A fresh copy of the seeded shop for one run (the ended program's instance socket left behind). */
export function copyOfShop(shopRoot, prefix = 'zumi-screens-') {
  const root = tempFolder(prefix);
  cpSync(shopRoot, root, { recursive: true, filter: (from) => !lstatSync(from).isSocket() });
  return root;
}

/**
 * The program on a copy of the shop, sized to `layout` and in `theme`, with the whole year of
 * records in: answers the app and the view helpers.
 */
export async function openShop(shopRoot, layout, theme, prefix) {
  const root = copyOfShop(shopRoot, prefix);
  const app = await startApp(root, { args: ['--sin-tamano-minimo'], gpu: true });
  try {
    const rect = await app.session.setWindowRect({ width: layout.width, height: layout.height });
    const ui = viewer(app, layout);
    // The pictures show the whole year: the rest of the records is in first.
    await recordsWhole(app.session);
    await ui.p.waitFor(sel.tid(layout.name === 'angosto' ? 'mobile-header' : 'sidebar'), 10000);
    const tema = () => app.session.execute('return document.documentElement.getAttribute("data-theme")');
    if ((await tema()) !== theme.value) await ui.click(sel.tid('theme-btn'));
    await waitFor(async () => (await tema()) === theme.value, 5000, `the ${theme.name} theme`);
    return { app, ui, root, rect };
  } catch (error) {
    await app.stop();
    throw error;
  }
}
