// Reads what the test build printed: each print lands in impresiones/print-N.pdf.
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { waitFor } from './wait.mjs';

// A PDF is whole once its last line is the end-of-file mark; poppler reads a file cut
// short without complaint, so the text of a half-written print would look like a fault.
function whole(pdf) {
  if (!existsSync(pdf)) return false;
  const bytes = readFileSync(pdf);
  return bytes.subarray(Math.max(0, bytes.length - 32)).toString('latin1').trimEnd().endsWith('%%EOF');
}

// The text of the n-th print of the program under root, once the file is complete.
export function printedText(root, n, { layout = false, what = 'the print' } = {}) {
  const pdf = join(root, 'impresiones', `print-${n}.pdf`);
  return waitFor(() => {
    if (!whole(pdf)) return null;
    try {
      return execFileSync('pdftotext', [...(layout ? ['-layout'] : []), pdf, '-'], { encoding: 'utf8' });
    } catch {
      return null;
    }
  }, 15000, `${what} (${pdf})`);
}
