// The list of views of `make screens` against the navigation: a new screen cannot be left
// without its picture, and the README's pictures come from views that exist.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { NAV } from '../../page/src/shell/nav.js';
import { DOCS } from './docs.mjs';
import { LAYOUTS, THEMES, VIEWS, pictureName } from './views.mjs';

test('every screen of the navigation has a view, and every view belongs to one', () => {
  const pictured = new Set(VIEWS.map((v) => v.screen));
  assert.deepEqual(NAV.map((n) => n.id).filter((id) => !pictured.has(id)), [], 'screens without a picture');
  const screens = new Set(NAV.map((n) => n.id));
  assert.deepEqual(VIEWS.filter((v) => !screens.has(v.screen)).map((v) => v.name), [], 'views of no screen');
});

test('every picture has a name of its own, and so has every printed document', () => {
  const names = VIEWS.flatMap((v) => LAYOUTS.flatMap((l) => THEMES.map((t) => pictureName(v, l, t))));
  assert.equal(new Set(names).size, names.length);
  for (const name of names) assert.match(name, /^[a-z0-9-]+$/);
  const prints = VIEWS.filter((v) => v.print).map((v) => v.print.name);
  assert.equal(new Set(prints).size, prints.length);
  for (const doc of ['recibo', 'nota-de-encargo', 'balance', 'cierre', 'menu', 'turno']) assert.ok(prints.includes(doc), doc);
});

test('the README\'s pictures are made from pictures the run writes', () => {
  const written = new Set([
    ...VIEWS.flatMap((v) => LAYOUTS.flatMap((l) => THEMES.map((t) => pictureName(v, l, t)))),
    ...VIEWS.filter((v) => v.print).map((v) => `impreso-${v.print.name}`),
  ]);
  for (const d of DOCS) assert.ok(written.has(d.from), d.from);
});
