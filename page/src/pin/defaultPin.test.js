import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { transform } from 'esbuild';
import { PIN_DEFECTO } from './defaultPin.js';

test('outside the bundle the default PIN is 8629', () => {
  assert.equal(PIN_DEFECTO, '8629');
});

test('the bundle define replaces the default PIN', async () => {
  const fuente = await readFile(new URL('./defaultPin.js', import.meta.url), 'utf8');
  const { code } = await transform(fuente, {
    format: 'cjs',
    define: { __ZUMI_DEFAULT_PIN__: JSON.stringify('4071') },
  });
  const modulo = { exports: {} };
  new Function('module', 'exports', code)(modulo, modulo.exports);
  assert.equal(modulo.exports.PIN_DEFECTO, '4071');
});
