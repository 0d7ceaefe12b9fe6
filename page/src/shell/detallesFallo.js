// The text the owner copies and sends when a screen fails to draw: where, when and what,
// short enough to paste into a message. Never fails itself, whatever was thrown.

const LARGO_MAXIMO = 4000;

function textoDe(v) {
  try {
    return String(v);
  } catch {
    return '(sin texto)';
  }
}

function lineasDelError(error) {
  if (error instanceof Error) {
    const cabeza = `${textoDe(error.name)}: ${textoDe(error.message)}`;
    const pila = typeof error.stack === 'string' ? error.stack.split('\n').filter((l) => l.trim() && !l.startsWith(error.name)) : [];
    return [cabeza, ...pila.slice(0, 8).map((l) => l.trim())];
  }
  return [`Valor lanzado: ${textoDe(error)}`];
}

function fechaDe(fecha) {
  try {
    return fecha.toISOString();
  } catch {
    return '(fecha desconocida)';
  }
}

/** The details text of a fault while drawing `donde` (a screen's label, or "" for the app). */
export function detallesDelFallo({ donde = '', error, componentes = '', fecha = new Date() }) {
  const lineas = [
    `ZUMI Vozivorero · fallo al mostrar ${donde ? `«${donde}»` : 'la aplicación'}`,
    `Fecha: ${fechaDe(fecha)}`,
    ...lineasDelError(error),
  ];
  const arbol = textoDe(componentes).split('\n').map((l) => l.trim()).filter(Boolean).slice(0, 8);
  if (arbol.length) lineas.push('Componentes:', ...arbol);
  const texto = lineas.join('\n');
  return texto.length > LARGO_MAXIMO ? `${texto.slice(0, LARGO_MAXIMO)}…` : texto;
}
