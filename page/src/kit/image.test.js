import { test, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { medidasReducidas, comprimirImg } from './image.js';

test('medidasReducidas fits the longer side into 280 without enlarging', () => {
  const casos = [
    [[4000, 3000], { w: 280, h: 210 }],
    [[3000, 4000], { w: 210, h: 280 }],
    [[280, 280], { w: 280, h: 280 }],
    [[281, 100], { w: 280, h: 100 }],
    [[100, 50], { w: 100, h: 50 }],
    [[400, 5], { w: 280, h: 4 }], // 3.5 rounds up
    [[5000, 1], { w: 280, h: 1 }], // never below 1 pixel
    [[0, 0], { w: 1, h: 1 }],
    [[NaN, 300], { w: 1, h: 280 }],
  ];
  for (const [[w, h], esperado] of casos) assert.deepEqual(medidasReducidas(w, h), esperado, `${w}×${h}`);
  assert.deepEqual(medidasReducidas(1000, 500, 100), { w: 100, h: 50 });
});

// Browser doubles: a reader that succeeds or fails, an image that decodes or not, a canvas
// that records what it was asked for.
const globales = ['FileReader', 'Image', 'document'];
const antes = Object.fromEntries(globales.map((g) => [g, globalThis[g]]));
afterEach(() => {
  for (const g of globales) {
    if (antes[g] === undefined) delete globalThis[g];
    else globalThis[g] = antes[g];
  }
});

function instalar({ lee = true, decodifica = true, medidas = [4000, 3000] } = {}) {
  const registro = { lienzos: [] };
  globalThis.FileReader = class {
    readAsDataURL(file) {
      if (!lee) throw new TypeError('not a Blob');
      this.result = `data:${file.type};base64,AAAA`;
      queueMicrotask(() => this.onload());
    }
  };
  globalThis.Image = class {
    set src(v) {
      registro.src = v;
      [this.naturalWidth, this.naturalHeight] = medidas;
      queueMicrotask(() => (decodifica ? this.onload() : this.onerror()));
    }
  };
  globalThis.document = {
    createElement(tipo) {
      const lienzo = {
        tipo,
        getContext: () => ({ drawImage: (...args) => (lienzo.dibujo = args.slice(1)) }),
        toDataURL: (...args) => ((lienzo.formato = args), 'data:image/jpeg;base64,REDUCIDA'),
      };
      registro.lienzos.push(lienzo);
      return lienzo;
    },
  };
  return registro;
}

const esperarLlamadas = () => new Promise((r) => setImmediate(r));

test('comprimirImg draws the reduced image and answers with a JPEG at 0.72', async () => {
  const registro = instalar();
  const llamadas = [];
  comprimirImg({ type: 'image/png' }, (url) => llamadas.push(url));
  await esperarLlamadas();
  assert.deepEqual(llamadas, ['data:image/jpeg;base64,REDUCIDA']);
  assert.equal(registro.src, 'data:image/png;base64,AAAA');
  const [lienzo] = registro.lienzos;
  assert.equal(lienzo.tipo, 'canvas');
  assert.deepEqual([lienzo.width, lienzo.height], [280, 210]);
  assert.deepEqual(lienzo.dibujo, [0, 0, 280, 210]);
  assert.deepEqual(lienzo.formato, ['image/jpeg', 0.72]);
});

test('comprimirImg answers with nothing when the file does not decode', async () => {
  instalar({ decodifica: false });
  const llamadas = [];
  comprimirImg({ type: 'text/plain' }, (...args) => llamadas.push(args));
  await esperarLlamadas();
  assert.deepEqual(llamadas, [[]]);
});

test('comprimirImg does not answer when the file cannot be read', async () => {
  instalar({ lee: false });
  let llamado = false;
  assert.doesNotThrow(() => comprimirImg(null, () => (llamado = true)));
  await esperarLlamadas();
  assert.equal(llamado, false);
});
