// Every control of the page in the kit's look: switches instead of the system's checkboxes,
// drop-down lists drawn like the fields, no focus outline taken away. Read from the sources.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const raiz = fileURLToPath(new URL('..', import.meta.url));
const fuentes = readdirSync(raiz, { recursive: true })
  .filter((f) => /\.(jsx?|css)$/.test(f) && !/\.test\.js$/.test(f))
  .map((f) => [f, readFileSync(join(raiz, f), 'utf8')]);

const donde = (re) => fuentes.filter(([, t]) => re.test(t)).map(([f]) => f);

test('the sources are read', () => {
  assert.ok(fuentes.length > 50, String(fuentes.length));
});

test('no system checkbox: the kit\'s Toggle everywhere', () => {
  assert.deepEqual(donde(/type=["']checkbox["']|type:\s*["']checkbox["']/), []);
});

test('no control loses its focus ring', () => {
  assert.deepEqual(donde(/outline:\s*["']?(none|0)\b/), []);
});

test('every drop-down list takes the fields\' look', () => {
  // A <select>'s own tag runs to its first <option>.
  const listas = fuentes.flatMap(([f, t]) => t.split(/<select\b/).slice(1).map((resto) => [f, resto.split(/<option\b/)[0]]));
  assert.ok(listas.length >= 3, String(listas.length));
  assert.deepEqual(listas.filter(([, tag]) => !tag.includes('campoLista')).map(([f]) => f), []);
});
