// A fixed "today" for the page: the test build serves, through GLib's resource overlays, the
// page's own bundle preceded by a few lines that start the page's clock at a chosen instant.
// From there the clock moves one millisecond at each reading and never by itself: every
// reading still differs from the last (records take their ids from it), and what the page
// stamps depends on what it did, not on how fast the machine did it, so two runs agree.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const BUNDLE_RESOURCE = '/com/zumi/varazivede/page/app.js';

/** The lines that replace the page's Date with one whose "now" starts at `instant`. */
export function clockPrelude(instant) {
  return `(() => {
  const Real = Date;
  let last = ${Number(instant)};
  const now = () => ++last;
  window.Date = new Proxy(Real, {
    construct: (target, args, newTarget) => Reflect.construct(target, args.length ? args : [now()], newTarget),
    apply: () => new Real(now()).toString(),
    get: (target, key) => (key === 'now' ? now : Reflect.get(target, key)),
  });
})();
`;
}

/**
 * Writes the page's bundle with the fixed clock into `folder` and answers the value of
 * G_RESOURCE_OVERLAYS that makes the program serve it.
 */
export function fixedClockOverlay(folder, instant, bundle) {
  const file = join(folder, 'app-reloj-fijo.js');
  writeFileSync(file, clockPrelude(instant) + readFileSync(bundle, 'utf8'));
  return `${BUNDLE_RESOURCE}=${file}`;
}
