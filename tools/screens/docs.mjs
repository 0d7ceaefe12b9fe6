// The README's pictures: a few of the run's pictures, made small in the program's own page
// (a canvas) so that no image tool is needed, and written under docs/.
import { readFileSync, writeFileSync } from 'node:fs';

// From the run's picture `from` to docs/`file`, `width` pixels wide.
export const DOCS = [
  { from: 'inicio-ancho-oscuro', file: 'inicio.png', width: 640 },
  { from: 'vender-carrito-pago-dividido-ancho-claro', file: 'vender.png', width: 640 },
  { from: 'reportes-ancho-oscuro', file: 'reportes.png', width: 640 },
  { from: 'impreso-recibo', file: 'recibo.png', width: 220 },
];

/** Writes the PNG at `from` scaled to `width` pixels wide (JPEG when `to` ends in .jpg). */
export async function shrink(session, from, to, width) {
  const jpeg = to.endsWith('.jpg');
  const url = await session.executeAsync(
    `const [src, width, type, done] = arguments;
     const img = new Image();
     img.onerror = () => done('');
     img.onload = () => {
       // Halving steps keep thin lines and small text readable.
       let canvas = document.createElement('canvas');
       canvas.width = img.naturalWidth; canvas.height = img.naturalHeight;
       canvas.getContext('2d').drawImage(img, 0, 0);
       while (canvas.width > width) {
         const w = Math.max(width, Math.round(canvas.width / 2));
         const next = document.createElement('canvas');
         next.width = w; next.height = Math.round((canvas.height * w) / canvas.width);
         const g = next.getContext('2d');
         g.imageSmoothingQuality = 'high';
         if (type === 'image/jpeg') { g.fillStyle = '#fff'; g.fillRect(0, 0, next.width, next.height); }
         g.drawImage(canvas, 0, 0, next.width, next.height);
         canvas = next;
       }
       done(canvas.toDataURL(type, 0.85));
     };
     img.src = src;`,
    [`data:image/png;base64,${readFileSync(from).toString('base64')}`, width, jpeg ? 'image/jpeg' : 'image/png'],
  );
  if (!url.startsWith('data:image/')) throw new Error(`could not make ${from} small`);
  writeFileSync(to, Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
}
