// Shared by the fault campaigns. `make test` runs each with a small count; `make faults`
// sets ZUMI_FAULTS=long for the long counts and ZUMI_FAULT_REPORT to a file where every
// campaign appends one line of figures for the runner's table.
import { appendFileSync } from 'node:fs';

export const longRun = process.env.ZUMI_FAULTS === 'long';

/** The number of runs of a campaign: `short` in `make test`, `long` in `make faults`. */
export function runsOf(short, long) {
  return longRun ? long : short;
}

/** A small seeded generator, so that a failing run can be repeated from its seed. */
export function seeded(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

/**
 * Records a campaign's figures. `failures` lists what went wrong (texts); the caller then
 * asserts it is empty, so that the table counts every failure rather than the first.
 */
export function reportCampaign(fault, { runs, failures = [], extra = '' }) {
  const file = process.env.ZUMI_FAULT_REPORT;
  if (file) appendFileSync(file, `${JSON.stringify({ fault, runs, failures: failures.length, extra })}\n`);
}
