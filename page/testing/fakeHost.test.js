// The page's fake host answers the host's own commands, no more and no fewer: a command added
// to the host's table and not to the fake (or the other way) fails here, before the page's
// tests drift from the program they stand in for.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fakeHost } from './fakes.js';

const TABLA = new URL('../../host/commands/bridge_commands.cpp', import.meta.url);

/** The command names the host registers: every "backup_…" and "store_…" text of its table. */
function comandosDelHost() {
  const fuente = readFileSync(TABLA, 'utf8');
  return [...new Set([...fuente.matchAll(/"((?:backup|store)_[a-z_]+)"/g)].map((m) => m[1]))].sort();
}

test('the fake host answers exactly the commands of the host\'s table', async () => {
  const delHost = comandosDelHost();
  assert.ok(delHost.length >= 10, `the host's table was read: ${delHost}`);
  assert.deepEqual([...fakeHost().comandos].sort(), delHost);
  // And each is answered, not only listed.
  for (const cmd of delHost) {
    const respuesta = await fakeHost().invoke(cmd, {}).then(() => 'ok', (e) => String(e));
    assert.doesNotMatch(respuesta, /comando desconocido/, cmd);
  }
});

test('the fake host refuses a command the host does not have, as the host does', async () => {
  await assert.rejects(fakeHost().invoke('store_inventado', {}), /comando desconocido/);
});
