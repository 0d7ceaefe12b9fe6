// Filling a program's records with a seeded shop through the bridge, as the page would have
// stored them; product photos are made in the page by its own photo reducer.
import { build } from 'esbuild';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { applyOps } from '../../tests/e2e/lib/records.mjs';
import { inPage } from './inpage.mjs';
import { FOTOS } from './history.mjs';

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
 * `count` product photos of the kinds of the shop's own products with pictures (FOTOS: cakes,
 * cookies, cupcakes and breads), drawn by the seed itself as a photo of one on a plate, 1200×900,
 * then reduced by the page's comprimirImg as if the owner had picked the picture file. JPEG
 * data URLs, in FOTOS' order.
 */
export async function photos(session, count, seed = 11) {
  const tipos = Array.from({ length: count }, (_, k) => FOTOS[k % FOTOS.length]);
  return inPage(
    session,
    `${reducerCode}
     const [tipos, seed] = args;
     let s = seed >>> 0;
     const next = () => ((s = (s * 1664525 + 1013904223) >>> 0) / 2 ** 32);
     const entre = (a, b) => a + next() * (b - a);
     const W = 1200, H = 900;

     // A table and a wall in warm light, and a white plate in the middle.
     function fondo(g) {
       const pared = g.createLinearGradient(0, 0, 0, H * 0.62);
       const tono = Math.floor(entre(20, 45));
       pared.addColorStop(0, 'hsl(' + tono + ',45%,92%)'); pared.addColorStop(1, 'hsl(' + tono + ',35%,80%)');
       g.fillStyle = pared; g.fillRect(0, 0, W, H * 0.62);
       const mesa = g.createLinearGradient(0, H * 0.62, 0, H);
       mesa.addColorStop(0, 'hsl(28,40%,52%)'); mesa.addColorStop(1, 'hsl(24,45%,36%)');
       g.fillStyle = mesa; g.fillRect(0, H * 0.62, W, H * 0.38);
       g.fillStyle = 'rgba(0,0,0,.18)'; g.beginPath(); g.ellipse(W / 2 + 20, H * 0.79, 470, 105, 0, 0, 7); g.fill();
       g.fillStyle = '#fbfbf8'; g.beginPath(); g.ellipse(W / 2, H * 0.77, 460, 100, 0, 0, 7); g.fill();
       g.strokeStyle = '#e6e3dc'; g.lineWidth = 6; g.beginPath(); g.ellipse(W / 2, H * 0.77, 380, 78, 0, 0, 7); g.stroke();
     }

     // A round cake: sponge layers, a frosted top with piping and fruit.
     function torta(g) {
       const cx = W / 2, base = H * 0.76, r = 330, alto = 300, top = base - alto;
       const crema = 'hsl(' + Math.floor(entre(330, 380) % 360) + ',70%,' + Math.floor(entre(82, 90)) + '%)';
       const bizcocho = next() < 0.5 ? 'hsl(35,60%,70%)' : 'hsl(20,45%,30%)';
       g.fillStyle = crema;
       g.beginPath(); g.ellipse(cx, base, r, 70, 0, 0, Math.PI); g.lineTo(cx - r, top); g.ellipse(cx, top, r, 70, 0, Math.PI, 0, true); g.closePath(); g.fill();
       for (let k = 1; k <= 2; k++) {
         g.strokeStyle = bizcocho; g.lineWidth = 16;
         g.beginPath(); g.ellipse(cx, top + (alto * k) / 3, r - 2, 70, 0, 0, Math.PI); g.stroke();
       }
       g.fillStyle = 'rgba(0,0,0,.08)'; g.fillRect(cx + r * 0.55, top, r * 0.45, alto);
       g.fillStyle = crema; g.beginPath(); g.ellipse(cx, top, r, 70, 0, 0, 7); g.fill();
       g.fillStyle = 'rgba(255,255,255,.35)'; g.beginPath(); g.ellipse(cx - 60, top - 10, r * 0.6, 35, 0, 0, 7); g.fill();
       for (let k = 0; k < 14; k++) {
         const a = (k / 14) * Math.PI * 2;
         g.fillStyle = 'rgba(255,255,255,.9)'; g.beginPath(); g.arc(cx + Math.cos(a) * (r - 40), top + Math.sin(a) * 48, 20, 0, 7); g.fill();
       }
       const fruta = next() < 0.5 ? '#c8102e' : '#6b2d5c';
       for (let k = 0; k < 7; k++) {
         const a = (k / 7) * Math.PI * 2 + 0.3;
         g.fillStyle = fruta; g.beginPath(); g.arc(cx + Math.cos(a) * 170, top + Math.sin(a) * 30, 26, 0, 7); g.fill();
         g.fillStyle = 'rgba(255,255,255,.5)'; g.beginPath(); g.arc(cx + Math.cos(a) * 170 - 8, top + Math.sin(a) * 30 - 8, 7, 0, 7); g.fill();
       }
     }

     // A cupcake: a pleated paper cup and a swirl of frosting with a cherry.
     function cupcake(g) {
       const cx = W / 2, base = H * 0.76;
       const papel = 'hsl(' + Math.floor(entre(0, 360)) + ',60%,60%)';
       g.fillStyle = papel; g.beginPath(); g.moveTo(cx - 200, base - 250); g.lineTo(cx + 200, base - 250); g.lineTo(cx + 150, base); g.lineTo(cx - 150, base); g.closePath(); g.fill();
       g.strokeStyle = 'rgba(0,0,0,.15)'; g.lineWidth = 8;
       for (let k = -4; k <= 4; k++) { g.beginPath(); g.moveTo(cx + k * 45, base - 250); g.lineTo(cx + k * 34, base); g.stroke(); }
       const crema = next() < 0.5 ? 'hsl(350,80%,85%)' : 'hsl(8,70%,45%)';
       for (let k = 0; k < 4; k++) {
         g.fillStyle = crema; g.beginPath(); g.ellipse(cx, base - 270 - k * 70, 230 - k * 50, 75 - k * 8, 0, 0, 7); g.fill();
         g.fillStyle = 'rgba(255,255,255,.3)'; g.beginPath(); g.ellipse(cx - 40, base - 290 - k * 70, 150 - k * 35, 25, 0, 0, 7); g.fill();
       }
       g.fillStyle = '#c8102e'; g.beginPath(); g.arc(cx, base - 540, 42, 0, 7); g.fill();
       g.strokeStyle = '#2f6b1f'; g.lineWidth = 7; g.beginPath(); g.moveTo(cx, base - 580); g.quadraticCurveTo(cx + 30, base - 640, cx + 60, base - 650); g.stroke();
     }

     // Cookies on the plate: golden discs with chocolate chips, one broken in half.
     function galleta(g) {
       const dorado = 'hsl(' + Math.floor(entre(28, 38)) + ',62%,' + Math.floor(entre(55, 65)) + '%)';
       const sitios = [[430, 600], [620, 560], [800, 615], [530, 700], [720, 705]];
       for (const [x, y] of sitios) {
         g.fillStyle = 'rgba(0,0,0,.12)'; g.beginPath(); g.ellipse(x + 10, y + 14, 115, 60, 0, 0, 7); g.fill();
         g.fillStyle = dorado; g.beginPath(); g.ellipse(x, y, 115, 62, 0, 0, 7); g.fill();
         g.fillStyle = 'rgba(255,255,255,.18)'; g.beginPath(); g.ellipse(x - 25, y - 15, 60, 22, 0, 0, 7); g.fill();
         for (let k = 0; k < 9; k++) {
           g.fillStyle = '#3b2314'; g.beginPath(); g.ellipse(x + entre(-80, 80), y + entre(-38, 38), entre(8, 16), entre(6, 11), 0, 0, 7); g.fill();
         }
       }
     }

     // Bread: a long golden loaf with its cuts, and a round roll beside it.
     function pan(g) {
       const cx = W / 2;
       const corteza = g.createLinearGradient(0, 420, 0, 720);
       corteza.addColorStop(0, 'hsl(32,70%,' + Math.floor(entre(55, 62)) + '%)'); corteza.addColorStop(1, 'hsl(24,65%,32%)');
       g.fillStyle = corteza; g.beginPath(); g.ellipse(cx - 60, 600, 330, 140, -0.08, 0, 7); g.fill();
       g.strokeStyle = 'hsl(40,55%,80%)'; g.lineWidth = 14; g.lineCap = 'round';
       for (let k = -2; k <= 2; k++) { g.beginPath(); g.moveTo(cx - 60 + k * 110 - 40, 540); g.quadraticCurveTo(cx - 60 + k * 110, 520, cx - 60 + k * 110 + 45, 560); g.stroke(); }
       g.fillStyle = corteza; g.beginPath(); g.arc(cx + 300, 650, 105, 0, 7); g.fill();
       g.strokeStyle = 'hsl(40,55%,80%)'; g.lineWidth = 10; g.beginPath(); g.arc(cx + 300, 650, 55, 0.4, 5.6); g.stroke();
       g.fillStyle = 'rgba(255,255,255,.2)'; g.beginPath(); g.ellipse(cx - 120, 530, 150, 35, -0.1, 0, 7); g.fill();
     }

     const dibujos = { torta, cupcake, galleta, pan };
     const out = [];
     for (const tipo of tipos) {
       const c = document.createElement('canvas');
       c.width = W; c.height = H;
       const g = c.getContext('2d');
       fondo(g);
       (dibujos[tipo] ?? torta)(g);
       const blob = await new Promise((ok) => c.toBlob(ok, 'image/png'));
       const url = await new Promise((ok) => ZumiImagen.comprimirImg(blob, ok));
       if (!url) throw new Error('the photo reducer gave nothing');
       out.push(url);
     }
     return out;`,
    [tipos, seed],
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
