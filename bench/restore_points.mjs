// Restore points: what an automatic backup costs the shop's disk and the host as the history
// grows, what the backups folder holds at steady state, and how long the oldest monthly point
// takes to restore. The shop is bench/lib/history.mjs's (no photos); the backups are written by
// the program's own code (build/bench/restore_points/restore_points_bench), with a simulated
// clock where days must pass. Prints one table; asserts nothing. See bench/README.md.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { cpus, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { shop } from './lib/history.mjs';

const build = resolve(process.env.ZUMI_BUILD_DIR ?? 'build');
const harness = join(build, 'bench', 'restore_points', 'restore_points_bench');
const SIZES = (process.env.BENCH_SIZES ?? '10000,100000,365000').split(',').map(Number);
const perDayOf = (size) => (size >= 365000 ? 100 : 50);
const BACKUPS = Number(process.env.BENCH_BACKUPS ?? 15);
// The steady state: a year of days before (two backups a day), so that the history holds its
// twelve monthly points, and the last 60 days with a backup every 5 sales.
const SIMULATED = Number(process.env.BENCH_SIMULATED_DAYS ?? 365);
const DETAILED = Number(process.env.BENCH_DETAILED_DAYS ?? 60);
const SIM_SIZE = Number(process.env.BENCH_SIM_SIZE ?? 365000);
const log = (...a) => process.stderr.write(`${a.join(' ')}\n`);
const started = Date.now();
const DAY = 86400000;

/** The shop's records as stored texts, in a file the harness reads. */
function recordsFile(work, size, until) {
  const records = shop(size, { seed: size, until, perDay: perDayOf(size) });
  const texts = Object.fromEntries(Object.entries(records).map(([k, v]) => [k, JSON.stringify(v)]));
  const file = join(work, `registros-${size}.json`);
  writeFileSync(file, JSON.stringify(texts));
  return file;
}

function run(args) {
  const r = spawnSync(harness, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'], maxBuffer: 1 << 24 });
  if (r.status !== 0) throw new Error(`${harness} ${args.join(' ')}: exit ${r.status}`);
  return JSON.parse(r.stdout.trim().split('\n').at(-1));
}

const mib = (b) => (b / 1048576).toFixed(b < 10485760 ? 2 : 1);
const work = mkdtempSync(join(tmpdir(), 'zumi-puntos-'));
const rows = [];
try {
  const now = Date.now();
  const perBackup = {};
  for (const size of SIZES) {
    log(`${size} sales: one backup after the import, then ${BACKUPS} after one sale each`);
    const folder = join(work, `copia-${size}`);
    perBackup[size] = run(['--registros', recordsFile(work, size, now), '--carpeta', folder, '--por-dia', String(perDayOf(size)),
      '--por-copia', String(BACKUPS), '--hasta', String(now)]);
    rmSync(folder, { recursive: true, force: true });
  }
  log(`steady state: ${SIM_SIZE - perDayOf(SIM_SIZE) * (SIMULATED - DETAILED)} sales, then ${SIMULATED} days at ${perDayOf(SIM_SIZE)} a day`);
  // The shop reaches SIM_SIZE sales as the detailed days begin.
  const seedSize = SIM_SIZE - perDayOf(SIM_SIZE) * (SIMULATED - DETAILED);
  const sim = run(['--registros', recordsFile(work, seedSize, now - SIMULATED * DAY), '--carpeta', join(work, 'simulada'),
    '--por-dia', String(perDayOf(SIM_SIZE)), '--por-copia', '5', '--simular', String(SIMULATED), '--detalle', String(DETAILED),
    '--hasta', String(now)]);

  const base = perBackup[SIZES.find((s) => s === 10000) ?? SIZES[0]];
  const top = perBackup[SIZES.at(-1)];
  const cell = (v) => String(v).padStart(9);
  rows.push(`| figure                                          | ${SIZES.map((s) => cell(s.toLocaleString('en-US'))).join(' | ')} | goal            | met |`);
  rows.push(`|-------------------------------------------------|${SIZES.map(() => '-----------').join('|')}|-----------------|-----|`);
  const row = (name, f, goal = '', met = '') =>
    rows.push(`| ${name.padEnd(47)} | ${SIZES.map((s) => cell(f(perBackup[s]))).join(' | ')} | ${goal.padEnd(15)} | ${met.padEnd(3)} |`);
  const ratioBytes = top.copia_bytes / base.copia_bytes;
  const ratioMs = top.copia_ms / base.copia_ms;
  row('backup after one sale: bytes written (KiB)', (r) => (r.copia_bytes / 1024).toFixed(0));
  row('  ratio to 10,000 sales', (r) => (r.copia_bytes / base.copia_bytes).toFixed(2), '≤ 3 at 365,000', ratioBytes <= 3 ? 'yes' : 'no');
  row('backup after one sale: host time (ms)', (r) => r.copia_ms.toFixed(1));
  row('  ratio to 10,000 sales', (r) => (r.copia_ms / base.copia_ms).toFixed(2), '≤ 3 at 365,000', ratioMs <= 3 ? 'yes' : 'no');
  row('first backup (every month file) (ms)', (r) => r.primera_ms.toFixed(0));
  row('first backup: bytes written (MiB)', (r) => mib(r.primera_bytes));
  row('records file, journal folded in (MiB)', (r) => mib(r.registros_bytes));
  const folderRatio = sim.carpeta_bytes / sim.registros_bytes;
  const steady = [
    `Steady state: ${sim.dias} simulated days (${DETAILED} detailed, a backup every 5 sales; two a day before), ` +
      `${sim.ventas_al_empezar_el_detalle.toLocaleString('en-US')} sales as the detailed days began, ` +
      `${sim.ventas.toLocaleString('en-US')} at the end, ${sim.copias} backups (median ${sim.copia_ms.toFixed(1)} ms)`,
    `| backups folder: ${sim.puntos} points ${mib(sim.puntos_bytes)} MiB + ${sim.meses} month files ${mib(sim.meses_bytes)} MiB` +
      ` = ${mib(sim.carpeta_bytes)} MiB; records file ${mib(sim.registros_bytes)} MiB; ratio ${folderRatio.toFixed(2)} ` +
      `(goal ≤ 2: ${folderRatio <= 2 ? 'met' : 'MISSED'}) |`,
    `| oldest monthly point (${sim.mensual_mas_vieja}): copy before the restore ${sim.copia_antes_ms.toFixed(0)} ms, ` +
      `restore ${sim.restaurar_ms.toFixed(0)} ms (goal ≤ 10,000: ${sim.restaurar_ms <= 10000 ? 'met' : 'MISSED'}); ` +
      `its export byte for byte the one taken with it: ${sim.igual_al_respaldo ? 'yes' : 'NO'} |`,
  ];
  const when = new Date().toISOString().slice(0, 16).replace('T', ' ');
  console.log(`Restore points · ${when} UTC · ${cpus().length} cores, ${cpus()[0]?.model ?? ''} · ${((Date.now() - started) / 60000).toFixed(1)} min`);
  console.log(rows.join('\n'));
  console.log(steady.join('\n'));
} finally {
  rmSync(work, { recursive: true, force: true });
}
