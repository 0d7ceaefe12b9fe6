// The host's layers, read from its sources: every include and every link of a library names a
// layer it may stand on, and every link is used. The allowed edges:
//   files    → (nothing)
//   records  → files
//   commands → records, files
//   app      → files
//   webview  → app, files            (webview/web_shell.h, the seam of the two shells)
//   gtk      → webview, app, files   (webview/gtk)
//   browser  → webview, app, files   (webview/browser): the two shells never meet
//   program  → anything              (host/*.cpp, host/testhost: the programs on top)
// The compiled-in icons (resources) are data the GTK shell and the programs may link.
// SQLite is the records' own: <sqlite3.h> only in their .cpp files, their handle only in them.
// `problems(host)` answers one line per fault; none when the tree keeps to them.
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';

export const ALLOWED = Object.freeze({
  files: [],
  records: ['files'],
  commands: ['records', 'files'],
  app: ['files'],
  webview: ['app', 'files'],
  gtk: ['webview', 'app', 'files', 'resources'],
  browser: ['webview', 'app', 'files'],
  program: ['files', 'records', 'commands', 'app', 'webview', 'gtk', 'browser', 'program', 'resources'],
});

// The libraries the host's CMakeLists make, by layer; anything else linked is no layer of ours.
export const LIBRARY_LAYER = Object.freeze({
  zumi_files: 'files',
  zumi_records: 'records',
  zumi_commands: 'commands',
  zumi_app: 'app',
  zumi_webview: 'gtk',
  zumi_browser_server: 'browser',
  zumi_webview_browser: 'browser',
  zumi_icon_resources: 'resources',
  zumi_forgotten_pin: 'program',
  zumi_launch: 'program',
});

/** The layer a file of the host belongs to, from its path relative to `host/`. */
export function layerOfFile(rel) {
  const parts = rel.split('/');
  if (parts.length === 1 || parts[0] === 'testhost') return 'program';
  if (parts[0] === 'webview') {
    if (parts[1] === 'gtk') return 'gtk';
    if (parts[1] === 'browser') return 'browser';
    return 'webview';
  }
  return ['files', 'records', 'commands', 'app'].includes(parts[0]) ? parts[0] : null;
}

/** The layer a quoted include names: "records/x.h" → records; a bare name is a program's own. */
export function layerOfInclude(included) {
  if (!included.includes('/')) return 'program';
  return layerOfFile(included);
}

function walk(dir, out = []) {
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) walk(path, out);
    else out.push(path);
  }
  return out;
}

const systemIncludes = (text) => [...text.matchAll(/^[ \t]*#[ \t]*include[ \t]*<([^>]+)>/gm)].map((m) => m[1]);
const quotedIncludes = (text) => [...text.matchAll(/^[ \t]*#[ \t]*include[ \t]*"([^"]+)"/gm)].map((m) => m[1]);

// Every call of `name(...)` in a CMakeLists text, its arguments split on blanks (comments out).
function calls(text, name) {
  const sinComentarios = text.replace(/#[^\n]*/g, '');
  return [...sinComentarios.matchAll(new RegExp(`\\b${name}\\s*\\(([^)]*)\\)`, 'g'))].map((m) => m[1].trim().split(/\s+/));
}

/** The fault lines of the host tree at `host` (its folder). */
export function problems(host) {
  const out = [];
  // A library of the host that no layer claims would escape every check below.
  for (const file of walk(host).filter((p) => p.endsWith('CMakeLists.txt'))) {
    for (const [name] of calls(readFileSync(file, 'utf8'), 'add_library')) {
      if (name.startsWith('zumi_') && !(name in LIBRARY_LAYER)) out.push(`${relative(host, file)}: ${name} belongs to no layer`);
    }
  }
  const sources = walk(host).filter((p) => /\.(h|cpp)$/.test(p));
  const includesOf = new Map();
  for (const path of sources) {
    const rel = relative(host, path);
    const layer = layerOfFile(rel);
    const text = readFileSync(path, 'utf8');
    const includes = quotedIncludes(text);
    includesOf.set(rel, includes);
    if (systemIncludes(text).includes('sqlite3.h') && !(layer === 'records' && rel.endsWith('.cpp'))) {
      out.push(`${rel}: includes <sqlite3.h> outside the records' own sources`);
    }
    if (includes.includes('records/sqlite_handle.h') && layer !== 'records') {
      out.push(`${rel}: includes "records/sqlite_handle.h" outside the records`);
    }
    if (!layer) continue;
    for (const included of includes) {
      const to = layerOfInclude(included);
      if (to === layer || ALLOWED[layer].includes(to)) continue;
      out.push(`${rel}: ${layer} includes "${included}" (${to})`);
    }
  }

  // The links of each library, and whether its own files use what it links: a header of the
  // linked layer's folder, or for a program's own library, one of that library's headers.
  const lists = walk(host).filter((p) => p.endsWith('CMakeLists.txt'));
  const sourcesOf = new Map();
  for (const file of lists) {
    const folder = relative(host, join(file, '..'));
    for (const [name, ...args] of calls(readFileSync(file, 'utf8'), 'add_library')) {
      sourcesOf.set(name, args.filter((a) => /\.(cpp|h)$/.test(a)).map((a) => (folder ? `${folder}/${a}` : a)));
    }
  }
  const usesLibrary = (includes, linked) => {
    // Data, reached through the symbols it registers, not through a header.
    if (LIBRARY_LAYER[linked] === 'resources') return true;
    if (LIBRARY_LAYER[linked] !== 'program') return includes.some((i) => layerOfInclude(i) === LIBRARY_LAYER[linked]);
    const headers = (sourcesOf.get(linked) ?? []).map((s) => s.replace(/\.cpp$/, '.h'));
    return includes.some((i) => headers.includes(i));
  };
  for (const file of lists) {
    const text = readFileSync(file, 'utf8');
    for (const [target, ...args] of calls(text, 'target_link_libraries')) {
      const layer = LIBRARY_LAYER[target];
      if (!layer || layer === 'resources') continue;
      const own = sourcesOf.get(target) ?? [];
      // What the library's files include, headers beside them counted.
      const includes = own.flatMap((source) => [source, source.replace(/\.cpp$/, '.h')])
        .flatMap((f) => includesOf.get(f) ?? []);
      for (const linked of args.filter((a) => a in LIBRARY_LAYER && a !== target)) {
        const to = LIBRARY_LAYER[linked];
        if (to !== layer && !ALLOWED[layer].includes(to)) {
          out.push(`${relative(host, file)}: ${target} (${layer}) links ${linked} (${to})`);
        } else if (own.length && !usesLibrary(includes, linked)) {
          out.push(`${relative(host, file)}: ${target} links ${linked}, which none of its files uses`);
        }
      }
    }
  }
  return out;
}

/** The host folder beside this test's repository. */
export const HOST = join(new URL('../..', import.meta.url).pathname, 'host');
export const hostExists = () => existsSync(HOST);
