// The README's pictures: a few of the run's pictures, made small in the program's own page
// (a canvas) so that no image tool is needed, and written under docs/.
import { readFileSync, writeFileSync } from 'node:fs';

// From the run's picture `from` to docs/`file`, `width` pixels wide; `trim` first cuts away the
// white paper around a printed document.
export const DOCS = [
  { from: 'inicio-ancho-oscuro', file: 'inicio.png', width: 640 },
  { from: 'vender-carrito-pago-dividido-ancho-claro', file: 'vender.png', width: 640 },
  { from: 'reportes-ancho-oscuro', file: 'reportes.png', width: 640 },
  { from: 'impreso-recibo', file: 'recibo.png', width: 320, trim: true },
];

/** Writes the PNG at `from` scaled to `width` pixels wide (JPEG when `to` ends in .jpg). */
export async function shrink(session, from, to, { width, trim = false }) {
  const jpeg = to.endsWith('.jpg');
  const url = await session.executeAsync(
    `const [src, width, type, trim, done] = arguments;
     const img = new Image();
     img.onerror = () => done('');
     img.onload = () => {
       let canvas = document.createElement('canvas');
       canvas.width = img.naturalWidth; canvas.height = img.naturalHeight;
       canvas.getContext('2d').drawImage(img, 0, 0);
       if (trim) {
         // The box of every pixel that is not white, and a small margin around it.
         const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
         let x0 = canvas.width, y0 = canvas.height, x1 = -1, y1 = -1;
         for (let y = 0; y < canvas.height; y++) {
           for (let x = 0; x < canvas.width; x++) {
             const i = (y * canvas.width + x) * 4;
             if (data[i] < 240 || data[i + 1] < 240 || data[i + 2] < 240) {
               if (x < x0) x0 = x; if (x > x1) x1 = x; if (y < y0) y0 = y; if (y > y1) y1 = y;
             }
           }
         }
         if (x1 >= 0) {
           const m = 16;
           x0 = Math.max(0, x0 - m); y0 = Math.max(0, y0 - m);
           x1 = Math.min(canvas.width - 1, x1 + m); y1 = Math.min(canvas.height - 1, y1 + m);
           const cut = document.createElement('canvas');
           cut.width = x1 - x0 + 1; cut.height = y1 - y0 + 1;
           cut.getContext('2d').drawImage(canvas, -x0, -y0);
           canvas = cut;
         }
       }
       // Halving steps keep thin lines and small text readable.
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
    [`data:image/png;base64,${readFileSync(from).toString('base64')}`, width, jpeg ? 'image/jpeg' : 'image/png', trim],
  );
  if (!url.startsWith('data:image/')) throw new Error(`could not make ${from} small`);
  writeFileSync(to, Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
}
