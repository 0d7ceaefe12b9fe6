// The search over a period's sales list: by receipt number, product name or amount. It
// filters the list the screen already holds (one period), never the whole history.
import { alCentavo, fmt, leerEscrito } from '../kit/format.js';
import { lista, numero, texto } from '../readers/leer.js';
import { numeroDe, numeroGuardado } from '../readers/numeros.js';

// Lower case without accents: "azucar" finds "Azúcar".
const plano = (t) => texto(t).normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();

/**
 * What the search text asks for, read once for the whole list: null for an empty text (the
 * list as it is). A "#" or a "$" says which kind is meant; bare digits may be any of the three.
 */
export function leerBusqueda(consulta) {
  const q = plano(consulta).trim();
  if (q === '') return null;
  const numeroTxt = /^#?\s*(\d+)$/.exec(q)?.[1] ?? null;
  const montoTxt = /^\$?\s*(\d[\d.,]*)$/.exec(q)?.[1] ?? null;
  const monto = montoTxt === null || q.startsWith('#') ? NaN : leerEscrito(montoTxt);
  return {
    producto: /^[#$]/.test(q) ? null : q,
    numero: q.startsWith('$') ? null : numeroTxt,
    // The amount as typed ("2.027" within "2.027,30") and as a figure ("12.5" is $12,50).
    montoTxt: Number.isFinite(monto) ? montoTxt : null,
    monto: Number.isFinite(monto) ? alCentavo(monto) : null,
  };
}

// "124" finds "#000124" as well as "#00124" of an older sale.
function coincideNumero(v, buscado) {
  if (numeroDe(v).startsWith(buscado)) return true;
  const g = numeroGuardado(v);
  return g !== null && String(g.nro).startsWith(buscado.replace(/^0+(?=\d)/, ''));
}

function coincide(v, b) {
  if (b.numero !== null && coincideNumero(v, b.numero)) return true;
  if (b.monto !== null) {
    const total = numero(v.total);
    if (alCentavo(total) === b.monto || fmt(total).includes(b.montoTxt)) return true;
  }
  return b.producto !== null && lista(v.items).some((it) => plano(it.name).includes(b.producto));
}

/** The sales of `ventas` the search text finds, in their order; the list itself for an empty text. */
export function filtrarVentas(ventas, consulta) {
  const b = leerBusqueda(consulta);
  return b === null ? ventas : ventas.filter((v) => coincide(v, b));
}
