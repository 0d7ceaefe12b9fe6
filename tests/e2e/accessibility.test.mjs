// Every view of `make screens` (tools/screens/views.mjs), in both themes and both layouts, read
// by axe-core (WCAG 2.1 A and AA) in the real program's web view: no serious or critical fault.
// The shop is the one `make screens` pictures, with two months of sales, on the same fixed day.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { removeFolder, tempFolder } from './lib/app.mjs';
import { fixedWorld, openShop, seedShop } from '../../tools/screens/walk.mjs';
import { LAYOUTS, THEMES, VIEWS, pictureName } from '../../tools/screens/views.mjs';

const repo = resolve(fileURLToPath(new URL('.', import.meta.url)), '../..');
const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const SALES = 60 * 50; // two months at fifty sales a day
const GRAVES = new Set(['serious', 'critical']);

/** axe's faults of the page as it stands, serious and critical ones only, one line each. */
async function faltas(session) {
  const answer = await session.executeAsync(
    `const done = arguments[arguments.length - 1];
     if (!window.axe) { ${AXE} }
     window.axe.run(document, {
       runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
       resultTypes: ['violations'],
     }).then((r) => done({ violations: r.violations.map((v) => ({ id: v.id, impact: v.impact,
       nodes: v.nodes.map((n) => ({ target: n.target.join(' '), impact: n.impact, summary: n.failureSummary })) })) }),
       (e) => done({ error: String(e && e.message || e) }));`,
  );
  if (answer.error) throw new Error(`axe: ${answer.error}`);
  return answer.violations.flatMap((v) => v.nodes.filter((n) => GRAVES.has(n.impact ?? v.impact))
    .map((n) => `${v.id} (${n.impact ?? v.impact}) at ${n.target}: ${String(n.summary).replace(/\s+/g, ' ').slice(0, 240)}`));
}

describe('accessibility of every view, both themes, both layouts', () => {
  const scratch = tempFolder('zumi-axe-reloj-');
  const shopRoot = tempFolder('zumi-axe-tienda-');
  const encontradas = {};

  before(async () => {
    fixedWorld(scratch, join(repo, 'page', 'dist', 'app.js'));
    await seedShop(shopRoot, SALES);
  });
  after(() => {
    removeFolder(shopRoot);
    removeFolder(scratch);
  });

  for (const layout of LAYOUTS) {
    for (const theme of THEMES) {
      test(`${layout.name} · ${theme.name}: no serious or critical fault`, async () => {
        const { app, ui, root } = await openShop(shopRoot, layout, theme, 'zumi-axe-');
        try {
          for (const view of VIEWS) {
            const name = pictureName(view, layout, theme);
            await view.show(ui);
            if (view.question) await ui.question();
            else await ui.waitFor(view.ready);
            await ui.settle();
            const lista = await faltas(app.session);
            if (lista.length) encontradas[name] = lista;
            if (view.leave) await view.leave(ui);
          }
        } finally {
          await app.stop();
          removeFolder(root);
        }
        const mias = Object.entries(encontradas).filter(([n]) => n.includes(`-${layout.name}-${theme.name}`));
        assert.deepEqual(Object.fromEntries(mias), {});
      });
    }
  }
});
