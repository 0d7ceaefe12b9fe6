// The shop's logo: the chosen image reduced to at most 200 pixels on its longer side and kept
// as a PNG data URL, small enough to sit on every receipt.
import { medidasReducidas } from '../kit/image.js';

export const LOGO_MAX = 200;

const navegador = () => ({
  FileReader: globalThis.FileReader,
  Image: globalThis.Image,
  lienzo: () => document.createElement('canvas'),
});

/**
 * Reads `file` and calls `cb` once with the logo's data URL: the reduced PNG, or the file's
 * own data URL when the image cannot be encoded. A file that cannot be read or decoded as an
 * image never calls `cb`, so the logo stays as it was.
 */
export function reducirLogo(file, cb, deps = navegador()) {
  try {
    const lector = new deps.FileReader();
    lector.onload = () => {
      const original = lector.result;
      const img = new deps.Image();
      img.onload = () => {
        let url;
        try {
          const { w, h } = medidasReducidas(img.naturalWidth || img.width, img.naturalHeight || img.height, LOGO_MAX);
          const lienzo = deps.lienzo();
          lienzo.width = w;
          lienzo.height = h;
          lienzo.getContext('2d').drawImage(img, 0, 0, w, h);
          url = lienzo.toDataURL('image/png');
          if (typeof url !== 'string' || !url.startsWith('data:image/png')) url = original;
        } catch {
          url = original;
        }
        cb(url);
      };
      img.onerror = () => {};
      img.src = original;
    };
    lector.readAsDataURL(file);
  } catch {
    // Not a readable file: the logo stays as it was.
  }
}
