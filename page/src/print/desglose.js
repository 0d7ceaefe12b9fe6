// A sale's amounts as they are shown under its total, everywhere a sale is broken down (the
// cart, the confirmation, the receipt): each line and part rounded to the cent so that the
// lines make the subtotal, and subtotal less discount plus IVA plus packaging make the total,
// and the split parts make it too. The stored amounts keep their numbers; only what is shown
// is rounded, and the total shown is always the total charged.
import { alCentavo, partesAlCentavo, redondearA, sumaAlCentavo } from '../kit/format.js';
import { lista, numero } from '../readers/leer.js';

/**
 * `lineas` (price × quantity of each item), `subtotal`, `descuento`, `iva`, `empaque`, `total`
 * and `partes` (the split parts' amounts, in their order) as shown. A sale without items, or
 * whose items do not make its subtotal, shows its stored subtotal.
 */
export function desgloseVenta(v) {
  const items = lista(v?.items);
  // Amounts worked out in doubles carry their binary error (3 × 2.675 is 8.024999…): read at
  // nine decimals first, they round as the same sum on paper does.
  const cifra = (x) => redondearA(numero(x), 9);
  const exactas = items.map((it) => cifra(numero(it.price) * numero(it.qty)));
  // The total is shown as every screen shows it (the cart charged it so), never cleaned.
  const total = numero(v?.total);
  const figuras = [-cifra(v?.descuento), cifra(v?.iva), cifra(v?.empaque)];
  const conFiguras = figuras.some((x) => x !== 0);
  // The lines shown make the subtotal; lines that do not come near the stored subtotal (an
  // older or damaged record) leave it as stored. Without a discount, IVA or packaging the
  // subtotal is the total, and the lines are rounded to make it.
  const guardado = alCentavo(cifra(v?.subtotal));
  let lineas = exactas.map(alCentavo);
  const deLineas = sumaAlCentavo(lineas);
  const cerca = items.length > 0 && Math.abs(deLineas - guardado) * 100 <= lineas.length + 1e-6;
  let subtotal = cerca ? deLineas : guardado;
  if (!conFiguras && (cerca || items.length === 0)) {
    subtotal = alCentavo(total);
    if (cerca) lineas = partesAlCentavo(exactas, subtotal);
  }
  // What makes the rest of the total is the other figures.
  const resto = alCentavo(alCentavo(total) - subtotal);
  const [menos, iva, empaque] = partesAlCentavo(figuras, resto);
  const partes = lista(v?.pagos).length > 0 ? partesAlCentavo(lista(v.pagos).map((p) => cifra(p.monto)), total) : [];
  return { lineas, subtotal, descuento: alCentavo(-menos), iva, empaque, total: alCentavo(total), partes };
}
