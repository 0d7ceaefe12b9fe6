import { test } from 'node:test';
import assert from 'node:assert/strict';
import { reducirLogo } from './logo.js';

// A browser in miniature: the reader answers the file's data URL, the image decodes to the
// file's size (or fails), the canvas records its size and encodes (or throws).
function navegador({ ancho, alto, decodifica = true, codifica = true }) {
  const lienzos = [];
  return {
    lienzos,
    FileReader: class {
      readAsDataURL(file) {
        this.result = `data:${file.type};base64,AAAA`;
        queueMicrotask(() => this.onload());
      }
    },
    Image: class {
      set src(_) {
        queueMicrotask(() => {
          if (!decodifica) return this.onerror();
          this.naturalWidth = ancho;
          this.naturalHeight = alto;
          this.onload();
        });
      }
    },
    lienzo() {
      const l = {
        getContext: () => ({ drawImage: () => {} }),
        toDataURL(tipo) {
          if (!codifica) throw new Error('SecurityError');
          return `data:${tipo};base64,${l.width}x${l.height}`;
        },
      };
      lienzos.push(l);
      return l;
    },
  };
}

const reducir = (file, deps) =>
  new Promise((ok) => {
    reducirLogo(file, ok, deps);
    setTimeout(() => ok('sin llamada'), 20);
  });

test('the logo is reduced to 200 pixels and kept as PNG', async () => {
  const jpg = { type: 'image/jpeg' };
  for (const [ancho, alto, esperado] of [
    [800, 400, 'data:image/png;base64,200x100'],
    [120, 90, 'data:image/png;base64,120x90'],
    [300, 1200, 'data:image/png;base64,50x200'],
  ]) {
    assert.equal(await reducir(jpg, navegador({ ancho, alto })), esperado);
  }
  assert.equal(await reducir(jpg, navegador({ ancho: 800, alto: 400, codifica: false })), 'data:image/jpeg;base64,AAAA',
    'the file itself when it cannot be encoded');
  assert.equal(await reducir({ type: 'text/plain' }, navegador({ decodifica: false })), 'sin llamada', 'not an image');
  assert.equal(await reducir(null, { FileReader: class { readAsDataURL() { throw new TypeError('no file'); } } }), 'sin llamada');
});
