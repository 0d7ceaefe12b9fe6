// Polling for a condition, the one way every test waits.
import { setTimeout as sleep } from 'node:timers/promises';

// Waits until check() returns a truthy value, or throws after `ms`.
export async function waitFor(check, ms = 10000, what = 'condition') {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}
