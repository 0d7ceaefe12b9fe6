// The README's "Layout" names every place of the tree a newcomer looks for, and names nothing
// that is not there.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';

const REPO = new URL('../..', import.meta.url).pathname;

/** The README's layout block: its code block under "## Layout". */
export function layoutBlock(readme) {
  const from = readme.indexOf('\n## Layout');
  if (from < 0) return '';
  const block = /```\n([\s\S]*?)```/.exec(readme.slice(from));
  return block ? block[1] : '';
}

const dirs = (rel) => readdirSync(join(REPO, rel)).filter((n) => statSync(join(REPO, rel, n)).isDirectory() && !n.startsWith('.'));
const files = (rel, pattern) => readdirSync(join(REPO, rel)).filter((n) => pattern.test(n) && statSync(join(REPO, rel, n)).isFile());

/** What the layout must name: the folders of host, tests, tools and page, host's own files, and the top folders. */
function places() {
  return [
    ...['bench', 'cmake', 'docs', 'faults'].filter((d) => existsSync(join(REPO, d))).map((d) => `${d}/`),
    ...dirs('host').flatMap((d) => (d === 'webview' ? ['host/webview/', ...dirs('host/webview').map((w) => `${w}/`)] : [`host/${d}/`])),
    ...files('host', /\.(cpp|h)$/).map((f) => `host/${f}`),
    ...dirs('tests').map((d) => `tests/${d}/`),
    ...dirs('tools').map((d) => `tools/${d}/`),
    'page/src/',
    'page/testing/',
  ];
}

// Every token of the block that reads as a path of the tree.
const ROOTS = /^(host|page|tests|tools|bench|faults|cmake|docs)\//;
function namedPaths(block) {
  const out = [];
  for (const line of block.split('\n')) {
    const first = line.trim().split(/\s+/)[0];
    if (first && ROOTS.test(first)) out.push(first);
    for (const m of line.matchAll(/(?:^|[\s;,(])((?:host|page|tests|tools|bench|faults|cmake|docs)\/[\w./-]*)/g)) out.push(m[1]);
  }
  return [...new Set(out.map((p) => p.replace(/[;,)]$/, '')))];
}

test('the README\'s layout names every folder of the host, the tests, the tools and the page, and the host\'s own files', () => {
  const block = layoutBlock(readFileSync(join(REPO, 'README.md'), 'utf8'));
  assert.ok(block.length > 0, 'a "## Layout" section with a code block');
  const missing = places().filter((p) => !block.includes(p));
  assert.deepEqual(missing, []);
});

test('every path the layout names is there', () => {
  const block = layoutBlock(readFileSync(join(REPO, 'README.md'), 'utf8'));
  const absent = namedPaths(block).filter((p) => !existsSync(join(REPO, p)));
  assert.deepEqual(absent, []);
});
