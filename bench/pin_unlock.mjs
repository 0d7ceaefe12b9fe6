// How long an unlock at the gate takes in the real web view: one PBKDF2-SHA-256 derivation
// at the page's iteration count, beside lower and higher counts for scale. Prints figures;
// asserts nothing. Run with `make bench` (needs a build and a display, e.g. xvfb-run).
import { PIN_ITERACIONES } from '../page/src/pin/pinDigest.js';
import { removeFolder, startApp } from '../tests/e2e/lib/app.mjs';

const ROUNDS = 7;
const counts = [100000, PIN_ITERACIONES, 1000000];

const app = await startApp(undefined, { animations: true });
try {
  console.log(`PBKDF2-SHA-256 in the web view, median of ${ROUNDS} derivations`);
  let reference;
  for (const iterations of counts) {
    const times = await app.session.executeAsync(`
      const [iterations, rounds, done] = arguments;
      (async () => {
        const key = await crypto.subtle.importKey('raw', new TextEncoder().encode('0457'), 'PBKDF2', false, ['deriveBits']);
        const salt = crypto.getRandomValues(new Uint8Array(16));
        const times = [];
        for (let i = 0; i < rounds; i++) {
          const start = performance.now();
          await crypto.subtle.deriveBits({ name: 'PBKDF2', hash: 'SHA-256', salt, iterations }, key, 256);
          times.push(performance.now() - start);
        }
        return times;
      })().then(done, (e) => done(String(e)));`, [iterations, ROUNDS]);
    const median = [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];
    reference ??= median;
    const mark = iterations === PIN_ITERACIONES ? '  <- the page\'s count' : '';
    console.log(`${String(iterations).padStart(8)} iterations: ${median.toFixed(1).padStart(7)} ms  (x${(median / reference).toFixed(2)})${mark}`);
  }
} finally {
  await app.stop();
  removeFolder(app.root);
}
