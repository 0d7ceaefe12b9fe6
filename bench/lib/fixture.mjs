// Filling a program's records with a seeded shop through the bridge, as the page would have
// stored them; product photos are made in the page by its own photo reducer.
import { build } from 'esbuild';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { applyOps } from '../../tests/e2e/lib/records.mjs';
import { inPage } from './inpage.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));

const reducerCode = (
  await build({
    entryPoints: [join(here, '../../page/src/kit/image.js')],
    bundle: true,
    format: 'iife',
    globalName: 'ZumiImagen',
    write: false,
  })
).outputFiles[0].text;

/**
 * `count` product photos: seeded 1200×900 drawings (a plate, a cake, icing), each reduced by the
 * page's comprimirImg as if the owner had picked the picture file. JPEG data URLs.
 */
export async function photos(session, count, seed = 11) {
  return inPage(
    session,
    `${reducerCode}
     const [count, seed] = args;
     let s = seed >>> 0;
     const next = () => ((s = (s * 1664525 + 1013904223) >>> 0) / 2 ** 32);
     const out = [];
     for (let k = 0; k < count; k++) {
       const c = document.createElement('canvas');
       c.width = 1200; c.height = 900;
       const g = c.getContext('2d');
       const hue = Math.floor(next() * 360);
       const fondo = g.createLinearGradient(0, 0, 1200, 900);
       fondo.addColorStop(0, 'hsl(' + hue + ',40%,85%)'); fondo.addColorStop(1, 'hsl(' + ((hue + 60) % 360) + ',50%,60%)');
       g.fillStyle = fondo; g.fillRect(0, 0, 1200, 900);
       g.fillStyle = '#fafafa'; g.beginPath(); g.ellipse(600, 700, 480, 120, 0, 0, 7); g.fill();
       g.fillStyle = 'hsl(' + ((hue + 180) % 360) + ',55%,45%)'; g.fillRect(300, 320, 600, 380);
       for (let i = 0; i < 400; i++) {
         g.fillStyle = 'hsla(' + Math.floor(next() * 360) + ',80%,70%,.8)';
         g.beginPath(); g.arc(300 + next() * 600, 300 + next() * 400, 4 + next() * 14, 0, 7); g.fill();
       }
       const blob = await new Promise((ok) => c.toBlob(ok, 'image/png'));
       const url = await new Promise((ok) => ZumiImagen.comprimirImg(blob, ok));
       if (!url) throw new Error('the photo reducer gave nothing');
       out.push(url);
     }
     return out;`,
    [count, seed],
  );
}

/** Writes every key of `records` into the host's database (long lists in chunks). */
export async function store(session, records) {
  const chunk = 10000;
  for (const [k, value] of Object.entries(records)) {
    if (!Array.isArray(value)) {
      const answer = await applyOps(session, [{ op: 'set', k, text: JSON.stringify(value) }]);
      if ('error' in answer) throw new Error(answer.error);
      continue;
    }
    const texts = value.map((v) => JSON.stringify(v));
    let answer = await applyOps(session, [{ op: 'list', k, items: texts.slice(0, chunk) }]);
    if ('error' in answer) throw new Error(answer.error);
    for (let at = chunk; at < texts.length; at += chunk) {
      answer = await applyOps(session, [{ op: 'splice', k, at, del: 0, keep: 0, items: texts.slice(at, at + chunk) }]);
      if ('error' in answer) throw new Error(answer.error);
    }
  }
}
