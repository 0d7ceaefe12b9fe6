// The clipboard, where the page may use it.

/** Puts `texto` on the clipboard; resolves true when it got there. Never rejects. */
export async function copiarTexto(texto, nav = globalThis.navigator) {
  try {
    if (!nav?.clipboard?.writeText) return false;
    await nav.clipboard.writeText(texto);
    return true;
  } catch {
    return false;
  }
}
