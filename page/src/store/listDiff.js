// What changed between two versions of a list. Records are replaced, never edited in
// place, so an unchanged record is the same object in both versions and comparing by
// identity from both ends finds the changed middle without looking inside any record.

/**
 * The change that turns `prev` into `next`: `at` elements kept at the front, `keep` kept at
 * the end, and the `del` elements between them replaced by `items` (elements of `next`).
 * Null when nothing changed.
 */
export function listDiff(prev, next) {
  const shorter = Math.min(prev.length, next.length);
  let at = 0;
  while (at < shorter && prev[at] === next[at]) at++;
  let keep = 0;
  while (keep < shorter - at && prev[prev.length - 1 - keep] === next[next.length - 1 - keep]) keep++;
  if (at + keep === prev.length && prev.length === next.length) return null;
  return { at, del: prev.length - at - keep, keep, items: next.slice(at, next.length - keep) };
}

/** An element's JSON text as it stands inside its list's text ("null" where JSON has none). */
export function itemText(item) {
  return JSON.stringify(item) ?? 'null';
}
