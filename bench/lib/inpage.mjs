// Helpers installed into the running page as `window.__bench`, for timing inside the page with
// performance.now(). "Drawn" is the end of the next frame after a change: a requestAnimationFrame
// callback (the frame that shows it is being made) and then a posted task, which runs once
// that frame's rendering work is done.
export const HELPERS = `
window.__bench = (() => {
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
  const idle = () => new Promise((ok) => { const c = new MessageChannel(); c.port1.onmessage = () => ok(); c.port2.postMessage(0); });
  const drawn = () => new Promise((ok) => requestAnimationFrame(() => idle().then(() => ok(performance.now()))));
  // Resolves as soon as test() holds after a change of the document (checked at each mutation).
  const until = (test, ms = 30000) => new Promise((ok, fail) => {
    const now = test();
    if (now) return ok(now);
    const timer = setTimeout(() => { obs.disconnect(); fail(new Error('timed out: ' + test)); }, ms);
    const obs = new MutationObserver(() => {
      const v = test();
      if (v) { obs.disconnect(); clearTimeout(timer); ok(v); }
    });
    obs.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
  });
  // For conditions outside the document: checked every few milliseconds.
  const poll = (test, ms = 30000) => new Promise((ok, fail) => {
    const end = performance.now() + ms;
    const step = () => { const v = test(); if (v) ok(v); else if (performance.now() > end) fail(new Error('timed out: ' + test)); else setTimeout(step, 2); };
    step();
  });
  const q = (css) => document.querySelector(css);
  const appear = (css, ms) => until(() => q(css), ms);
  // The page's own work for an event: its handlers, React's commit (a microtask of a discrete
  // event) and the style and layout of the result.
  const settle = async () => { await null; await null; void document.body.offsetHeight; return performance.now(); };
  return {
    q, idle, drawn, until, poll, appear, settle,
    /** Click → page work done → drawn, in ms; \`ready\` says when the result is there. */
    async click(css, ready) {
      const el = typeof css === 'string' ? q(css) : css;
      if (!el) throw new Error('missing ' + css);
      await drawn();
      const t0 = performance.now();
      el.click();
      const busy = (await settle()) - t0;
      if (ready) await appear(ready);
      const t1 = await drawn();
      return { busy, drawn: t1 - t0 };
    },
    /** One key typed into a React input: the page's work, and until the frame showing it is done. */
    async key(el, ch) {
      await drawn();
      const t0 = performance.now();
      setValue.call(el, ch === '\\b' ? el.value.slice(0, -1) : el.value + ch);
      el.dispatchEvent(new Event('input', { bubbles: true }));
      const busy = (await settle()) - t0;
      const t1 = await drawn();
      return { busy, drawn: t1 - t0 };
    },
    clear(el) {
      setValue.call(el, '');
      el.dispatchEvent(new Event('input', { bubbles: true }));
    },
  };
})();`;

/** Runs an async function body in the page with `B` = window.__bench and `args`; returns its value. */
export async function inPage(session, body, args = []) {
  const answer = await session.executeAsync(
    `const done = arguments[arguments.length - 1];
     const args = Array.prototype.slice.call(arguments, 0, -1);
     if (!window.__bench) { ${HELPERS} }
     const B = window.__bench;
     (async () => { ${body} })().then((value) => done({ value }), (e) => done({ error: String(e && e.message || e) + ' ' + String(e && e.stack || '') }));`,
    args,
  );
  if (answer.error) throw new Error(answer.error);
  return answer.value;
}
