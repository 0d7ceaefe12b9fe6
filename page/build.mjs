// Bundles the page into page/dist/: index.html, app.js, app.css and the font files.
// Run by CMake before the host embeds dist/ as a GResource; nothing is compiled in the page.
import { build } from 'esbuild';
import { copyFile, mkdir, rm } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const outArg = process.argv[2];
const out = outArg && !outArg.startsWith('--') ? outArg : join(here, 'dist');
// The owner PIN that is in force until the owner chooses one; a build setting.
const defaultPin = process.env.ZUMI_DEFAULT_PIN ?? '8629';
if (!/^\d{4}$/.test(defaultPin)) {
  console.error('ZUMI_DEFAULT_PIN debe tener 4 dígitos');
  process.exit(1);
}

await rm(out, { recursive: true, force: true });
await mkdir(out, { recursive: true });
await build({
  entryPoints: { app: join(here, 'src/main.jsx') },
  bundle: true,
  outdir: out,
  format: 'iife',
  target: ['es2020'],
  jsx: 'automatic',
  minify: true,
  sourcemap: false,
  legalComments: 'none',
  loader: { '.woff2': 'file', '.woff': 'file' },
  assetNames: 'fonts/[name]-[hash]',
  define: {
    'process.env.NODE_ENV': '"production"',
    __ZUMI_DEFAULT_PIN__: JSON.stringify(defaultPin),
  },
  logLevel: 'warning',
});
await copyFile(join(here, 'index.html'), join(out, 'index.html'));

// With --manifest PATH, also write the GResource manifest that embeds every file of the bundle.
const manifestFlag = process.argv.indexOf('--manifest');
if (manifestFlag > 0) {
  const { readdir, writeFile } = await import('node:fs/promises');
  const { relative } = await import('node:path');
  const files = (await readdir(out, { recursive: true, withFileTypes: true }))
    .filter((e) => e.isFile())
    .map((e) => relative(out, join(e.parentPath ?? e.path, e.name)).split('\\').join('/'))
    .sort();
  const entries = files.map((f) => `    <file compressed="true">${f}</file>`).join('\n');
  const xml = `<?xml version="1.0" encoding="UTF-8"?>\n<gresources>\n  <gresource prefix="/com/zumi/varazivede/page">\n${entries}\n  </gresource>\n</gresources>\n`;
  await writeFile(process.argv[manifestFlag + 1], xml);
}
