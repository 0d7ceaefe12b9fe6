// The records as the host's database holds them, read and written through the bridge, so a
// test sees what is on disk rather than what a screen shows.

const invoke = (session, cmd, args) =>
  session.executeAsync(
    `const done = arguments[arguments.length - 1];
     window.__ZUMI__.invoke(arguments[0], arguments[1]).then((v) => done({ ok: v }), (e) => done({ error: String(e && e.message || e) }));`,
    [cmd, args],
  );

/** Every stored key with its text (a list as the page's JSON encoding of it). */
export async function storedTexts(session) {
  const answer = await invoke(session, 'store_load', { separado: true });
  if ('error' in answer) throw new Error(`store_load: ${answer.error}`);
  return JSON.parse(answer.ok).t;
}

export async function storedText(session, key) {
  return (await storedTexts(session))[key] ?? null;
}

/** Writes JSON values straight into the database; the page's memory is not told (reload after). */
export async function writeStored(session, values) {
  const ops = Object.entries(values).map(([k, v]) => ({ op: 'set', k, text: JSON.stringify(v) }));
  const answer = await invoke(session, 'store_apply', { ops });
  if ('error' in answer) throw new Error(`store_apply: ${answer.error}`);
}

/**
 * Writes values straight into the database as the page itself keeps them: lists as rows, so
 * the page's next change of a list lands on it (a list written as one text would refuse it),
 * anything else as one JSON text. The page's memory is not told (reload after).
 */
export async function writeRows(session, values) {
  const ops = Object.entries(values).map(([k, v]) =>
    Array.isArray(v) ? { op: 'list', k, items: v.map((x) => JSON.stringify(x)) } : { op: 'set', k, text: JSON.stringify(v) });
  const answer = await invoke(session, 'store_apply', { ops });
  if ('error' in answer) throw new Error(`store_apply: ${answer.error}`);
}

/** Sends raw store operations; resolves { ok } or { error } as the host answered. */
export function applyOps(session, ops) {
  return invoke(session, 'store_apply', { ops });
}
