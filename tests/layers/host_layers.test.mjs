// The host's layers as they stand, and each kind of forbidden edge planted in a copy of the
// tree: the check must name it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { HOST, layerOfFile, problems } from './layers.mjs';

test('the host keeps to its layers: every include and link points to a layer it may stand on, and every link is used', () => {
  assert.deepEqual(problems(HOST), []);
});

test('every file of the host belongs to a layer', () => {
  assert.equal(layerOfFile('records/records_db.cpp'), 'records');
  assert.equal(layerOfFile('webview/web_shell.h'), 'webview');
  assert.equal(layerOfFile('webview/gtk/bridge.cpp'), 'gtk');
  assert.equal(layerOfFile('webview/browser/browser_gate.cpp'), 'browser');
  assert.equal(layerOfFile('launch.cpp'), 'program');
  assert.equal(layerOfFile('testhost/main.cpp'), 'program');
});

// [why, file, what is planted in it, what the fault line must say]
const include = (h) => `\n#include "${h}"\n`;
const PLANTED = [
  ['a lower layer includes a higher one', 'records/records_db.cpp', include('commands/command_table.h'), 'records includes "commands/command_table.h"'],
  ['files includes records', 'files/utf8.cpp', include('records/json_text.h'), 'files includes "records/json_text.h"'],
  ['a shell reaches past app into the records', 'webview/gtk/bridge.cpp', include('records/records_db.h'), 'gtk includes "records/records_db.h"'],
  ['the seam reaches the commands', 'webview/web_shell.h', include('commands/command_table.h'), 'webview includes "commands/command_table.h"'],
  ['app reaches the commands', 'app/paths.cpp', include('commands/store_commands.h'), 'app includes "commands/store_commands.h"'],
  ['app reaches the records', 'app/paths.cpp', include('records/records_db.h'), 'app includes "records/records_db.h"'],
  ['the GTK shell includes the browser shell', 'webview/gtk/bridge.cpp', include('webview/browser/http_message.h'), 'gtk includes "webview/browser/http_message.h"'],
  ['the browser shell includes the GTK shell', 'webview/browser/http_message.cpp', include('webview/gtk/bridge.h'), 'browser includes "webview/gtk/bridge.h"'],
  ['a library includes a program\'s own header', 'commands/command_table.cpp', include('launch.h'), 'commands includes "launch.h"'],
  ['a lower layer links a higher one', 'records/CMakeLists.txt', '\ntarget_link_libraries(zumi_records PUBLIC zumi_commands)\n', 'zumi_records (records) links zumi_commands'],
  ['app links the records', 'app/CMakeLists.txt', '\ntarget_link_libraries(zumi_app PUBLIC zumi_records)\n', 'zumi_app (app) links zumi_records'],
  ['a shell links the records', 'webview/CMakeLists.txt', '\ntarget_link_libraries(zumi_webview PUBLIC zumi_records)\n', 'zumi_webview (gtk) links zumi_records'],
  ['a library of no layer', 'commands/CMakeLists.txt', '\nadd_library(zumi_extra STATIC command_table.cpp)\n', 'zumi_extra belongs to no layer'],
  ['SQLite in a header of the records', 'records/records_db.h', '\n#include <sqlite3.h>\n', 'records/records_db.h: includes <sqlite3.h>'],
  ['SQLite in the commands', 'commands/command_table.cpp', '\n#include <sqlite3.h>\n', 'commands/command_table.cpp: includes <sqlite3.h>'],
  ['the records\' handle in the commands', 'commands/command_table.cpp', include('records/sqlite_handle.h'), 'includes "records/sqlite_handle.h" outside the records'],
  ['a link none of the library\'s files uses', 'CMakeLists.txt', '\ntarget_link_libraries(zumi_forgotten_pin PUBLIC zumi_commands)\n', 'zumi_forgotten_pin links zumi_commands, which none of its files uses'],
];

test('each kind of forbidden edge, planted, is named', () => {
  const copy = mkdtempSync(join(tmpdir(), 'zumi-capas-'));
  try {
    for (const [why, file, planted, said] of PLANTED) {
      rmSync(copy, { recursive: true, force: true });
      cpSync(HOST, copy, { recursive: true });
      assert.deepEqual(problems(copy), [], 'the copy is clean before');
      appendFileSync(join(copy, file), planted);
      const found = problems(copy);
      assert.ok(found.some((line) => line.includes(said)), `${why}: ${JSON.stringify(found)}`);
    }
    // A comment that names a higher library is no link.
    rmSync(copy, { recursive: true, force: true });
    cpSync(HOST, copy, { recursive: true });
    const lists = join(copy, 'records', 'CMakeLists.txt');
    writeFileSync(lists, `${readFileSync(lists, 'utf8')}\n# target_link_libraries(zumi_records PUBLIC zumi_commands)\n`);
    assert.deepEqual(problems(copy), []);
  } finally {
    rmSync(copy, { recursive: true, force: true });
  }
});
