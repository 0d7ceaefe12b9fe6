import { test } from 'node:test';
import assert from 'node:assert/strict';
import { backupLabel, backupStamp, esCopiaEntera, newestFirst } from './backupFile.js';

test('stamp is local time with every part zero-padded', () => {
  const cases = [
    [new Date(2026, 0, 1, 9, 30, 0), '20260101-093000'],
    [new Date(2026, 2, 5, 0, 4, 7), '20260305-000407'],
    [new Date(2025, 11, 31, 23, 59, 59), '20251231-235959'],
  ];
  for (const [date, stamp] of cases) assert.equal(backupStamp(date), stamp);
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


test('only an older version\'s whole JSON backup is read by the page', () => {
  assert.equal(esCopiaEntera('zumi-reposteria-20260101-093000.json'), true);
  assert.equal(esCopiaEntera('zumi-reposteria-20260101-093000.json.zz'), false);
  assert.equal(esCopiaEntera(undefined), false);
  assert.equal(backupLabel('zumi-reposteria-20260101-093000.json.zz'), '01/01/2026 09:30');
});
