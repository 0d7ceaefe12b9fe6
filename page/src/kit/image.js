// Shrinks a chosen photo to a small JPEG data URL before it is stored with a product,
// so the records hold thumbnails, not camera originals.

const LADO_MAX = 280;
const CALIDAD_JPEG = 0.72;

/**
 * Size of the reduced image: the longer side at most `max`, never enlarged, each side
 * at least 1 pixel, halves rounded upward.
 */
export function medidasReducidas(w, h, max = LADO_MAX) {
  const ancho = Number(w) > 0 ? Number(w) : 0;
  const alto = Number(h) > 0 ? Number(h) : 0;
  const mayor = Math.max(ancho, alto);
  // Scaling as side × max / mayor keeps exact halves exact (5 × 0.7 is 3.4999…).
  const escalar = (lado) => (mayor > max ? (lado * max) / mayor : lado);
  return {
    w: Math.max(1, Math.round(escalar(ancho))),
    h: Math.max(1, Math.round(escalar(alto))),
  };
}

/**
 * Reads `file`, decodes it and calls `cb` once with a JPEG data URL of the reduced image,
 * or with nothing when the file is not a decodable image. When the file cannot be read,
 * `cb` is not called and the caller keeps what it had.
 */
export function comprimirImg(file, cb) {
  let lector;
  try {
    lector = new FileReader();
    lector.onload = () => {
      const img = new Image();
      img.onload = () => {
        let url;
        try {
          const { w, h } = medidasReducidas(img.naturalWidth || img.width, img.naturalHeight || img.height);
          const lienzo = document.createElement('canvas');
          lienzo.width = w;
          lienzo.height = h;
          lienzo.getContext('2d').drawImage(img, 0, 0, w, h);
          url = lienzo.toDataURL('image/jpeg', CALIDAD_JPEG);
        } catch {
          url = undefined;
        }
        cb(url);
      };
      img.onerror = () => cb();
      img.src = lector.result;
    };
    lector.readAsDataURL(file);
  } catch {
    // Not a readable file: nothing changes.
  }
}
