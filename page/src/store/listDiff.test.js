import { test } from 'node:test';
import assert from 'node:assert/strict';
import { listDiff, itemText } from './listDiff.js';

const a = { id: 1 };
const b = { id: 2 };
const c = { id: 3 };
const d = { id: 4 };

test('finds the changed middle of a list by identity from both ends', () => {
  const b2 = { ...b, devuelta: true };
  const cases = [
    ['nothing changed', [a, b, c], [a, b, c], null],
    ['a copy of the same records', [a, b], [a, b].slice(), null],
    ['added at the front', [a, b, c], [d, a, b, c], { at: 0, del: 0, keep: 3, items: [d] }],
    ['added at the end', [a, b], [a, b, c], { at: 2, del: 0, keep: 0, items: [c] }],
    ['replaced in the middle', [a, b, c], [a, b2, c], { at: 1, del: 1, keep: 1, items: [b2] }],
    ['removed', [a, b, c], [a, c], { at: 1, del: 1, keep: 1, items: [] }],
    ['all removed', [a, b], [], { at: 0, del: 2, keep: 0, items: [] }],
    ['from empty', [], [a], { at: 0, del: 0, keep: 0, items: [a] }],
    // The same record twice must not be counted from both ends at once.
    ['a repeated record added', [a], [a, a], { at: 1, del: 0, keep: 0, items: [a] }],
    ['an equal but new record', [a, b], [a, { id: 2 }], { at: 1, del: 1, keep: 0, items: [{ id: 2 }] }],
  ];
  for (const [what, prev, next, expected] of cases) assert.deepEqual(listDiff(prev, next), expected, what);
});

test('applying the change to the old list gives the new one', () => {
  const prev = [a, b, c, d];
  for (const next of [[d, c], [b], [a, d], [c, a, b, c, d], []]) {
    const ch = listDiff(prev, next);
    const rebuilt = [...prev.slice(0, ch.at), ...ch.items, ...prev.slice(prev.length - ch.keep)];
    assert.deepEqual(rebuilt, next);
  }
});

test('an element is written as it stands in its list', () => {
  const list = [{ n: 'Torta "Tres leches" 🎂' }, undefined, () => 1, 2.5, null];
  assert.equal(`[${list.map(itemText).join(',')}]`, JSON.stringify(list));
});
