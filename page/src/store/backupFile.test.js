import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  backupFileName,
  backupLabel,
  backupStamp,
  backupText,
  namesToPrune,
  newestFirst,
  restorableEntries,
} from './backupFile.js';

test('stamp is local time with every part zero-padded', () => {
  const cases = [
    [new Date(2026, 0, 1, 9, 30, 0), '20260101-093000'],
    [new Date(2026, 2, 5, 0, 4, 7), '20260305-000407'],
    [new Date(2025, 11, 31, 23, 59, 59), '20251231-235959'],
  ];
  for (const [date, stamp] of cases) assert.equal(backupStamp(date), stamp);
  assert.equal(backupFileName(new Date(2026, 0, 1, 9, 30, 0)), 'zumi-reposteria-20260101-093000.json');
});

test('backup text is one line with app, ver, ts, data in that order and texts unchanged', () => {
  const data = { dulce_ventas: '[{"id":1}]', dulce_pin: 'salt$digest\nx' };
  const text = backupText(1767256200000, data);
  assert.ok(!text.includes('\n'));
  const parsed = JSON.parse(text);
  assert.deepEqual(Object.keys(parsed), ['app', 'ver', 'ts', 'data']);
  assert.deepEqual(parsed, { app: 'varazivede', ver: 1, ts: 1767256200000, data });
});

test('pruning deletes only the oldest own files beyond fifteen', () => {
  const own = Array.from({ length: 20 }, (_, i) => `zumi-reposteria-20260101-0900${String(i).padStart(2, '0')}.json`);
  const foreign = ['notas.txt', 'zumi-otra.json', 'Zumi-reposteria-00000000-000000.json'];
  const shuffled = [...own].reverse().concat(foreign);
  const cases = [
    ['twenty own plus foreign', shuffled, own.slice(0, 5)],
    ['exactly fifteen', own.slice(0, 15), []],
    ['only foreign', foreign, []],
    ['no answer', null, []],
    ['non-text entries', [42, null, ...own.slice(0, 16)], own.slice(0, 1)],
  ];
  for (const [name, list, expected] of cases) assert.deepEqual(namesToPrune(list), expected, name);
});

test('widget list keeps own names, newest first', () => {
  const list = ['a.txt', 'zumi-reposteria-20260101-093000.json', 'zumi-reposteria-20260102-080000.json'];
  assert.deepEqual(newestFirst(list), [
    'zumi-reposteria-20260102-080000.json',
    'zumi-reposteria-20260101-093000.json',
  ]);
  assert.deepEqual(newestFirst(undefined), []);
});

test('label reads day/month/year hours:minutes, or the name as it is', () => {
  const cases = [
    ['zumi-reposteria-20260101-093000.json', '01/01/2026 09:30'],
    ['zumi-reposteria-20251231-235959.json', '31/12/2025 23:59'],
    ['zumi-reposteria-manual.json', 'zumi-reposteria-manual.json'],
    ['zumi-reposteria-2026011-093000.json', 'zumi-reposteria-2026011-093000.json'],
  ];
  for (const [name, label] of cases) assert.equal(backupLabel(name), label);
});

test('restorable entries: only "dulce_" text members; null when not a JSON object', () => {
  const good = JSON.stringify({
    app: 'otra',
    data: { dulce_a: '"x"', dulce_obj: { n: 1 }, dulce_num: 5, otro: '"y"', dulce_pin: '1234' },
  });
  assert.deepEqual(restorableEntries(good, 'dulce_'), [
    ['dulce_a', '"x"'],
    ['dulce_pin', '1234'],
  ]);
  const cases = [
    ['not JSON', '{"data":', null],
    ['a number', '5', null],
    ['null', 'null', null],
    ['an array', '[{"data":{"dulce_a":"1"}}]', null],
    ['not text at all', undefined, null],
    ['data missing', '{"app":"varazivede"}', []],
    ['data empty', '{"data":{}}', []],
    ['data not an object', '{"data":"dulce_a"}', []],
  ];
  for (const [name, text, expected] of cases) assert.deepEqual(restorableEntries(text, 'dulce_'), expected, name);
});
