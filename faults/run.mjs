// `make faults`: runs every fault campaign with its long count and prints one table.
// Each campaign appends a line of figures to the report file (tests/e2e/lib/faults.mjs for
// the real program, the host's fuzz tests for the plain C++ part); this runner only adds
// them up and names what each campaign found and mended while it was built.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { MENDED } from './mended.mjs';

const root = resolve(new URL('..', import.meta.url).pathname);
const build = resolve(process.env.ZUMI_BUILD_DIR ?? join(root, 'build'));
const work = mkdtempSync(join(tmpdir(), 'zumi-faults-'));
const report = join(work, 'report.jsonl');
const env = { ...process.env, ZUMI_FAULTS: 'long', ZUMI_FAULT_REPORT: report, ZUMI_BUILD_DIR: build };

const campaigns = readdirSync(join(root, 'tests', 'e2e')).filter((n) => /^faults-.*\.test\.mjs$/.test(n)).sort()
  .map((n) => join(root, 'tests', 'e2e', n));
const steps = [
  ['the host\'s fuzz tests', join(build, 'tests', 'host', 'host_tests'), ['--gtest_filter=*Fuzz*']],
  ['the campaigns in the real program', 'xvfb-run', ['-a', '-s', '-screen 0 1600x1000x24', process.execPath, '--test',
    '--test-reporter=spec', '--test-concurrency=1', '--test-timeout=3600000', ...campaigns]],
];

let failed = false;
for (const [what, command, args] of steps) {
  if (command !== 'xvfb-run' && !existsSync(command)) {
    console.error(`${command} is missing: build first (make build)`);
    process.exit(2);
  }
  console.error(`\n== ${what}`);
  const run = spawnSync(command, args, { env, stdio: ['ignore', 'inherit', 'inherit'], cwd: root });
  if (run.status !== 0) failed = true;
}

// Campaigns may report in several parts (one per test); add them up by fault.
const rows = new Map();
const lines = existsSync(report) ? readFileSync(report, 'utf8').split('\n').filter(Boolean) : [];
for (const line of lines) {
  const { fault, runs, failures, extra } = JSON.parse(line);
  const row = rows.get(fault) ?? { runs: 0, failures: 0, extra: [] };
  row.runs += runs;
  row.failures += failures;
  if (extra) row.extra.push(extra);
  rows.set(fault, row);
}
rmSync(work, { recursive: true, force: true });

console.log('\n| fault | runs | failures found | mended |');
console.log('|---|---:|---:|---|');
for (const fault of new Set([...Object.keys(MENDED), ...rows.keys()])) {
  const row = rows.get(fault) ?? { runs: 0, failures: 0, extra: [] };
  const notes = [...row.extra, MENDED[fault] ?? ''].filter(Boolean).join('; ');
  console.log(`| ${fault} | ${row.runs} | ${row.failures} | ${notes} |`);
}
process.exit(failed ? 1 : 0);
