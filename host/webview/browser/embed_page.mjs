// Writes the page's built files (page/dist) into a C++ source, so that the browser shell
// carries them inside the program as the GTK one does through its GResource bundle.
//   node embed_page.mjs DIST OUT.cpp
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';

const [dist, out] = process.argv.slice(2);
const files = [];
const walk = (folder) => {
  for (const entry of readdirSync(folder, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const full = join(folder, entry.name);
    if (entry.isDirectory()) walk(full);
    else if (entry.isFile()) files.push(full);
  }
};
walk(dist);

let text = '// Generated from page/dist by embed_page.mjs; do not edit.\n#include "webview/browser/page_files.h"\n\n';
text += 'namespace zumi::browser {\nnamespace {\n';
files.forEach((file, i) => {
  const bytes = readFileSync(file);
  text += `const unsigned char kFile${i}[] = {`;
  for (let j = 0; j < bytes.length; j++) text += (j % 24 === 0 ? '\n' : '') + bytes[j] + ',';
  text += '0};\n';
});
text += 'struct Entry { std::string_view name; const unsigned char* bytes; std::size_t size; };\n';
text += 'const Entry kFiles[] = {\n';
files.forEach((file, i) => {
  const name = relative(dist, file).split('\\').join('/');
  text += `  {${JSON.stringify(name)}, kFile${i}, ${readFileSync(file).length}},\n`;
});
text += '};\n}  // namespace\n\n';
text += `std::optional<std::string> embeddedPageFile(std::string_view name) {
  for (const Entry& entry : kFiles)
    if (entry.name == name) return std::string(reinterpret_cast<const char*>(entry.bytes), entry.size);
  return std::nullopt;
}

}  // namespace zumi::browser
`;
writeFileSync(out, text);
