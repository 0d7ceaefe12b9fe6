// Proportional set size of the program on a folder and of every process under it (the web,
// network and sandbox processes), from /proc/PID/smaps_rollup.
import { readdirSync, readFileSync } from 'node:fs';
import { programsOn } from '../../tests/e2e/lib/processes.mjs';

function parentOf(pid) {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
}

/** The program on `root` and all its descendants. */
export function processTree(root) {
  const parents = new Map();
  for (const entry of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      parents.set(Number(entry), parentOf(entry));
    } catch {
      // gone meanwhile
    }
  }
  const tree = [...programsOn(root)];
  for (let i = 0; i < tree.length; i++) {
    for (const [pid, ppid] of parents) if (ppid === tree[i]) tree.push(pid);
  }
  return tree;
}

function pssKiB(pid) {
  try {
    const m = /^Pss:\s+(\d+) kB/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'));
    return m ? Number(m[1]) : 0;
  } catch {
    return 0;
  }
}

/** PSS of the program and its processes, in MiB, with the per-process names. */
export function pssOf(root) {
  const parts = processTree(root).map((pid) => {
    let name = '?';
    try {
      name = readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
    } catch {
      // gone
    }
    return { pid, name, kib: pssKiB(pid) };
  });
  return { mib: parts.reduce((s, p) => s + p.kib, 0) / 1024, parts };
}
