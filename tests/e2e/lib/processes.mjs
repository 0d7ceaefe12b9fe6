// The program's processes, found through /proc: which run on a data folder, who holds its
// instance lock, killing them as a crash would, and waiting until they have wholly ended.
import { readdirSync, readFileSync, readlinkSync } from 'node:fs';
import { join } from 'node:path';
import { testHost } from './build.mjs';
import { waitFor } from './wait.mjs';

// Processes of the test build running on `root` (read from /proc).
export function programsOn(root) {
  const pids = [];
  for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
      if (args[0] === testHost && args.includes(root)) pids.push(Number(pid));
    } catch {
      // gone meanwhile
    }
  }
  return pids;
}

// Waits for the program on `root` to end, killing it when it lingers: the next run on the
// same folder must not find the profile still taken.
export async function programEnded(root) {
  try {
    await waitFor(() => programsOn(root).length === 0, 10000, 'the program to end');
  } catch {
    for (const pid of programsOn(root)) process.kill(pid, 'SIGKILL');
    await waitFor(() => programsOn(root).length === 0, 5000, 'the program to be killed');
  }
}

// Every process with the program's instance lock open, with its command line and parent.
export function lockHolders(root) {
  const lock = join(root, 'data', 'com.zumi.varazivede', 'instancia.lock');
  const holders = [];
  for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const fds = readdirSync(`/proc/${pid}/fd`);
      if (!fds.some((fd) => { try { return readlinkSync(`/proc/${pid}/fd/${fd}`) === lock; } catch { return false; } })) continue;
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const cmd = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').join(' ');
      holders.push(`${pid} (${stat.slice(stat.lastIndexOf(')') + 2).split(' ').slice(0, 2).join(' ppid ')}) ${cmd}`);
    } catch {
      // gone meanwhile, or not ours to read
    }
  }
  return holders;
}

// The program's web processes: children of the program, found through /proc.
function childrenOf(pid) {
  const kids = [];
  for (const entry of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === pid) kids.push(Number(entry), ...childrenOf(Number(entry)));
    } catch {
      // gone meanwhile
    }
  }
  return kids;
}

/**
 * Kills the program on `root` and its web processes at once, as a crash or a power cut
 * would. Answers their ids, for processesGone().
 */
export function killProgram(root) {
  const pids = programsOn(root).flatMap((pid) => [pid, ...childrenOf(pid)]);
  for (const pid of pids) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // already gone
    }
  }
  return pids;
}

/**
 * Waits until the processes have wholly ended. A killed program loses its command line
 * while one of its threads may still be finishing a disk write and holding its files (the
 * instance lock among them): a start before that would find the program still open.
 */
export async function processesGone(pids, ms = 30000) {
  await waitFor(() => pids.every(ended), ms, `processes ${pids.join(', ')} to end`);
}

// Gone, or a zombie with no thread of it left running (what is left waits to be reaped).
function ended(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const state = stat.slice(stat.lastIndexOf(')') + 2, stat.lastIndexOf(')') + 3);
    return (state === 'Z' || state === 'X') && readdirSync(`/proc/${pid}/task`).length <= 1;
  } catch {
    return true;
  }
}
