// `make screens`: the test build with a seeded shop of about a year, every view of views.mjs in
// both themes and both layouts as PNG pictures in build/screens/, the printed documents turned
// into PNG with pdftoppm, and index.html showing them all. With --docs it also refreshes the
// README's pictures in docs/. Runs under Xvfb; any view that cannot be reached ends the run
// with a message naming it.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { fixedWorld, openShop, seedShop } from './walk.mjs';

const SALES = 365 * 50; // about a year at the generator's fifty sales a day

const here = fileURLToPath(new URL('.', import.meta.url));
const repo = resolve(here, '../..');
const { removeFolder, tempFolder } = await import('../../tests/e2e/lib/app.mjs');
const { buildDir } = await import('../../tests/e2e/lib/build.mjs');
const { printedText } = await import('../../tests/e2e/lib/printed.mjs');
const { LAYOUTS, THEMES, VIEWS, pictureName } = await import('./views.mjs');
const { writeIndex } = await import('./index-page.mjs');
const { DOCS, shrink } = await import('./docs.mjs');

const docs = process.argv.includes('--docs');
const out = join(buildDir, 'screens');
const started = Date.now();
const log = (text) => process.stderr.write(`[${((Date.now() - started) / 1000).toFixed(0).padStart(3)} s] ${text}\n`);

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
  const { app, ui, root, rect } = await openShop(shopRoot, layout, theme);
  let prints = 0;
  try {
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
  fixedWorld(scratch, join(repo, 'page', 'dist', 'app.js'));
  log('seeding a shop of about a year…');
  await seedShop(shopRoot, SALES);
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
