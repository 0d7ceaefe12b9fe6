// Finding, clicking and typing in the page of a running program.
import { waitFor } from './wait.mjs';

export const sel = {
  nav: (id) => `[data-nav="${id}"]`,
  screen: (id) => `[data-screen="${id}"]`,
  tid: (id) => `[data-testid="${id}"]`,
};

// WebDriver's answers for an element found a moment too soon: the page drew it anew (stale), or
// it is not yet where a click can reach it (under a dialog still closing, not yet laid out).
const EFIMERO = /stale element reference|element not interactable|element click intercepted|no such element/;

/**
 * Clicks what `css` finds as a person would: again while WebDriver says it is stale or not yet
 * interactable, until `ms`; then fails naming `what` (the view or step that could not be reached).
 */
export async function clickWhenReady(session, css, { ms = 5000, what = css } = {}) {
  const end = Date.now() + ms;
  for (;;) {
    try {
      await session.click(await session.find(css));
      return;
    } catch (error) {
      if (!EFIMERO.test(error.message) || Date.now() > end) {
        throw new Error(`${what}: could not click ${css}: ${error.message.split('\n')[0]}`);
      }
      await new Promise((ok) => setTimeout(ok, 100));
    }
  }
}

/**
 * Puts `value` in the field `css` (an input, a select or a text area) as the browser does when
 * a person types or picks it: the value set and its event ('input', or 'change' for a select)
 * sent in a task of the page's own. A script of WebDriver's is not such a task: work the page
 * left pending (an answer of the host) may run between the value and its event there, and a
 * field whose screen is drawn again in that moment is put back before the page sees the
 * change. Resolves once the field holds the value, the page having taken it.
 */
export async function setValue(session, css, value, ms = 5000) {
  await waitFor(() => session.execute('return !!document.querySelector(arguments[0])', [css]), ms, css);
  await session.execute(`const [css, value] = arguments;
    setTimeout(() => {
      const el = document.querySelector(css);
      if (!el) return;
      const tipo = el instanceof HTMLSelectElement ? HTMLSelectElement : el instanceof HTMLTextAreaElement ? HTMLTextAreaElement : HTMLInputElement;
      Object.getOwnPropertyDescriptor(tipo.prototype, 'value').set.call(el, value);
      el.dispatchEvent(new Event(el instanceof HTMLSelectElement ? 'change' : 'input', { bubbles: true }));
    }, 0);`, [css, String(value)]);
  await waitFor(() => session.execute('return document.querySelector(arguments[0])?.value === arguments[1]', [css, String(value)]),
    ms, `${css} holding "${value}"`);
}

// Small helpers over one running program.
export function page(session) {
  const exists = (css) => session.execute('return !!document.querySelector(arguments[0])', [css]);
  const textOf = (css) => session.execute('const e = document.querySelector(arguments[0]); return e ? e.textContent : null', [css]);
  return {
    exists,
    textOf,
    async click(css) {
      await waitFor(() => exists(css), 5000, css);
      // Keys typed just before may not have reached the page yet, leaving a save button
      // disabled for a moment: give it a second to come on (a test may click a disabled one).
      await waitFor(() => session.execute('return !document.querySelector(arguments[0])?.disabled', [css]), 1000, `${css} enabled`)
        .catch(() => {});
      await clickWhenReady(session, css);
    },
    async type(css, text) {
      await waitFor(() => exists(css), 5000, css);
      // As a person would: a field inside a box that scrolls (the cart) is brought into view
      // first when WebDriver finds it out of reach.
      const end = Date.now() + 5000;
      for (;;) {
        try {
          const el = await session.find(css);
          await session.clear(el);
          await session.type(el, text);
          return;
        } catch (error) {
          if (!EFIMERO.test(error.message) || Date.now() > end) throw new Error(`could not type in ${css}: ${error.message.split('\n')[0]}`);
          await session.execute('document.querySelector(arguments[0])?.scrollIntoView({ block: "center" })', [css]).catch(() => {});
          await new Promise((ok) => setTimeout(ok, 100));
        }
      }
    },
    setValue: (css, value) => setValue(session, css, value),
    waitFor: (css, ms = 5000) => waitFor(() => exists(css), ms, css),
    async waitForText(css, text, ms = 5000) {
      return waitFor(async () => (await textOf(css))?.includes(text), ms, `"${text}" in ${css}`);
    },
    // Opens an owner-only screen, creating the PIN on the first visit or entering it after.
    async openAsOwner(id, pin) {
      await this.click(sel.nav(id));
      const form = await waitFor(async () => {
        if (await exists(sel.screen(id))) return 'open';
        if (await exists(sel.tid('pin-nuevo'))) return 'create';
        if (await exists(sel.tid('pin-entrada'))) return 'enter';
        return null;
      }, 5000, `the gate of ${id}`);
      if (form === 'create') {
        await this.type(sel.tid('pin-nuevo'), pin);
        await this.type(sel.tid('pin-repetir'), `${pin}\uE007`);
      } else if (form === 'enter') {
        await this.type(sel.tid('pin-entrada'), `${pin}\uE007`);
      }
      await this.waitFor(sel.screen(id));
    },
  };
}

// The program's own questions and notices (the kit's dialog), read and answered as a user
// does. Like the web view's alert commands, reading or answering fails while none is open.
const DIALOGO = '[data-testid="dialogo-texto"]';
async function delDialogo(session, script) {
  const r = await session.execute(`const t = [...document.querySelectorAll('${DIALOGO}')].at(-1);
    if (!t) return { ninguno: true };
    const d = t.closest('[role="dialog"]');
    ${script}`);
  if (r?.ninguno) throw new Error('no dialog open');
  return r;
}
/** The text of the open dialog's message (the newest one). */
export const dialogText = (session) => delDialogo(session, 'return t.textContent;');
/** Chooses the dialog's action (its own verb, or "Aceptar" on a notice). */
export const acceptDialog = (session) => delDialogo(session, "d.querySelector('[data-testid=\"dialogo-si\"]').click(); return true;");
/** Answers "Cancelar" (a notice has only its "Aceptar"). */
export const dismissDialog = (session) => delDialogo(session,
  "(d.querySelector('[data-testid=\"dialogo-no\"]') ?? d.querySelector('[data-testid=\"dialogo-si\"]')).click(); return true;");
