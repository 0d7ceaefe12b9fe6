// build/screens/index.html: every picture of the run with its name, to open in a browser.
import { readdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const escape = (text) => text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

/** Writes index.html into `folder`, one figure per PNG there, the printed documents last. */
export function writeIndex(folder) {
  const names = readdirSync(folder).filter((f) => f.endsWith('.png')).sort();
  const pantallas = names.filter((n) => !n.startsWith('impreso-'));
  const impresos = names.filter((n) => n.startsWith('impreso-'));
  const figura = (n) => `<figure><a href="${escape(n)}"><img src="${escape(n)}" alt="${escape(n)}" loading="lazy"></a>` +
    `<figcaption>${escape(n.replace(/\.png$/, ''))}</figcaption></figure>`;
  const html = `<!DOCTYPE html>
<html lang="es">
<head>
<meta charset="UTF-8">
<title>ZUMI · pantallas</title>
<style>
body { font-family: sans-serif; margin: 24px; background: #f4f4f6; color: #222; }
section { display: flex; flex-wrap: wrap; gap: 18px; align-items: flex-start; }
figure { margin: 0; background: #fff; padding: 8px; border-radius: 8px; box-shadow: 0 1px 3px rgba(0,0,0,.15); }
img { display: block; max-width: 420px; max-height: 420px; }
figcaption { font-size: 13px; margin-top: 6px; font-family: monospace; }
</style>
</head>
<body>
<h1>Pantallas (${pantallas.length})</h1>
<section>
${pantallas.map(figura).join('\n')}
</section>
<h1>Impresos (${impresos.length})</h1>
<section>
${impresos.map(figura).join('\n')}
</section>
</body>
</html>
`;
  writeFileSync(join(folder, 'index.html'), html);
}
