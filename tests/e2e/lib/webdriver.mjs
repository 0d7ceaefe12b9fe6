// A small W3C WebDriver client for WebKitWebDriver, enough for the program's own tests.
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
const COMMAND_TIMEOUT_MS = 30000;

export class WebDriverError extends Error {}

export class Session {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  async #call(method, path, body) {
    const response = await fetch(`${this.base}/session/${this.id}${path}`, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      // A command that never answers fails the test instead of hanging the run.
      signal: AbortSignal.timeout(COMMAND_TIMEOUT_MS),
    });
    const json = await response.json();
    if (!response.ok) throw new WebDriverError(`${method} ${path}: ${json.value?.error}: ${json.value?.message}`);
    return json.value;
  }

  // Runs a function body in the page; `arguments` holds args.
  execute(script, args = []) {
    return this.#call('POST', '/execute/sync', { script, args });
  }
  // The last argument is the callback that ends the script.
  executeAsync(script, args = []) {
    return this.#call('POST', '/execute/async', { script, args });
  }
  async find(css) {
    const found = await this.#call('POST', '/element', { using: 'css selector', value: css });
    return found[ELEMENT];
  }
  async findAll(css) {
    const found = await this.#call('POST', '/elements', { using: 'css selector', value: css });
    return found.map((e) => e[ELEMENT]);
  }
  click(element) {
    return this.#call('POST', `/element/${element}/click`, {});
  }
  type(element, text) {
    return this.#call('POST', `/element/${element}/value`, { text });
  }
  clear(element) {
    return this.#call('POST', `/element/${element}/clear`, {});
  }
  text(element) {
    return this.#call('GET', `/element/${element}/text`);
  }
  // Input sources' actions (a pointer moved, keys pressed), as WebDriver's actions describe them.
  performActions(actions) {
    return this.#call('POST', '/actions', { actions });
  }
  // Presses keys wherever the focus is, as a keyboard would: each string of `chords` is held
  // down in order and let go in reverse ("\uE009\uE007" is Ctrl+Enter).
  keys(...chords) {
    const actions = chords.flatMap((chord) => {
      const teclas = [...chord];
      return [...teclas.map((value) => ({ type: 'keyDown', value })), ...teclas.reverse().map((value) => ({ type: 'keyUp', value }))];
    });
    return this.performActions([{ type: 'key', id: 'teclado', actions }]);
  }
  setWindowRect(rect) {
    return this.#call('POST', '/window/rect', rect);
  }
  screenshot() {
    return this.#call('GET', '/screenshot');
  }
  acceptAlert() {
    return this.#call('POST', '/alert/accept', {});
  }
  dismissAlert() {
    return this.#call('POST', '/alert/dismiss', {});
  }
  alertText() {
    return this.#call('GET', '/alert/text');
  }
  navigate(url) {
    return this.#call('POST', '/url', { url });
  }
  url() {
    return this.#call('GET', '/url');
  }
  refresh() {
    return this.#call('POST', '/refresh', {});
  }
  // Closes the current window, as its close button does.
  closeWindow() {
    return this.#call('DELETE', '/window');
  }
  newWindow() {
    return this.#call('POST', '/window/new', { type: 'tab' });
  }
  switchTo(handle) {
    return this.#call('POST', '/window', { handle });
  }
  windowHandles() {
    return this.#call('GET', '/window/handles');
  }
  // Every cookie of the page, HttpOnly ones too.
  cookies() {
    return this.#call('GET', '/cookie');
  }
  async close() {
    await fetch(`${this.base}/session/${this.id}`, {
      method: 'DELETE',
      signal: AbortSignal.timeout(COMMAND_TIMEOUT_MS),
    }).catch(() => {});
  }
}

export async function newSession(base, capabilities) {
  const response = await fetch(`${base}/session`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ capabilities: { alwaysMatch: capabilities } }),
    signal: AbortSignal.timeout(COMMAND_TIMEOUT_MS),
  });
  const json = await response.json();
  if (!response.ok) throw new WebDriverError(`new session: ${json.value?.error}: ${json.value?.message}`);
  return new Session(base, json.value.sessionId);
}
