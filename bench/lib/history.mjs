// A deterministic, seeded shop history for benchmarks: sales as the register writes them
// (one to four items, single or split payment, discounts, IVA, packaging), newest first, and
// a whole shop around them (catalogue, orders, expenses, returns, closings).
import { INGREDIENTES_INIT, PRODUCTOS_INIT } from '../../page/src/catalogue/seed.js';
import { seeded } from '../../tests/e2e/lib/faults.mjs';

const METODOS = ['efectivo', 'pm', 'pdv', 'zelle', 'binance'];
const DAY = 86400000;

/** `count` sales spread over the days before `until`, newest first, as the page stores them. */
export function sales(count, { seed = 1, until = Date.UTC(2026, 11, 15, 18) } = {}) {
  const next = seeded(seed);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const perDay = 50;
  const out = new Array(count);
  for (let i = 0; i < count; i++) {
    const ts = until - Math.floor(i / perDay) * DAY - Math.floor(next() * 10 * 3600000);
    const items = Array.from({ length: 1 + Math.floor(next() * 4) }, () => {
      const p = pick(PRODUCTOS_INIT);
      return { productId: p.id, name: p.name, qty: 1 + Math.floor(next() * 3), price: p.price, cost: p.price * 0.45 };
    });
    const subtotal = items.reduce((s, it) => s + it.qty * it.price, 0);
    const descuento = next() < 0.1 ? Math.round(subtotal * 10) / 100 : 0;
    const iva = next() < 0.3 ? (subtotal - descuento) * 0.16 : 0;
    const empaque = next() < 0.4 ? 0.5 : 0;
    const total = subtotal - descuento + iva + empaque;
    const split = next() < 0.15;
    const m1 = pick(METODOS);
    out[i] = {
      id: ts + i,
      ts,
      items,
      total,
      cost: items.reduce((s, it) => s + it.qty * it.cost, 0),
      method: split ? 'mixto' : m1,
      pagos: split ? [{ m: m1, monto: Math.round(total * 40) / 100 }, { m: 'pm', monto: total - Math.round(total * 40) / 100 }] : null,
      origen: next() < 0.8 ? 'Tienda' : 'Delivery',
      subtotal,
      descuento,
      iva,
      empaque,
      bcv: 92.47,
    };
  }
  return out;
}

// ---- a whole shop ----

const NOMBRES = [
  'Torta de vainilla', 'Torta marmoleada', 'Torta de zanahoria', 'Selva negra', 'Torta de fresas', 'Cupcake red velvet',
  'Cupcake de limón', 'Cupcake de café', 'Galletas de avena', 'Galletas de chispas', 'Alfajores', 'Polvorosas',
  'Flan de coco', 'Marquesa de chocolate', 'Suspiros', 'Quesillo de piña', 'Cheesecake de parchita', 'Pie de limón',
  'Besitos de coco', 'Turrón casero', 'Golfeados', 'Cachitos dulces', 'Pan de jamón', 'Chicha', 'Café con leche',
  'Jugo de parchita', 'Brownie con nueces', 'Milhojas', 'Profiteroles', 'Tiramisú',
];
const CATS_X = ['Tortas', 'Tortas', 'Tortas', 'Tortas', 'Tortas', 'Cupcakes', 'Cupcakes', 'Cupcakes', 'Galletas', 'Galletas',
  'Dulces', 'Galletas', 'Postres', 'Postres', 'Dulces', 'Postres', 'Postres', 'Postres', 'Dulces', 'Dulces', 'Otros',
  'Otros', 'Otros', 'Bebidas', 'Bebidas', 'Bebidas', 'Dulces', 'Postres', 'Postres', 'Postres'];
const EMOJI_X = ['🎂', '🍰', '🧁', '🍪', '🍮', '🍫', '🥧', '🍩', '🥐', '☕', '🥤'];
const CLIENTES = ['María Pérez', 'José Rodríguez', 'Ana González', 'Luis Hernández', 'Carmen Díaz', 'Pedro Martínez',
  'Rosa Álvarez', 'Carlos Romero', 'Luisa Torres', 'Miguel Ramírez'];
const PEDIDOS = ['Torta de cumpleaños 2kg temática unicornio', 'Torta de bodas 3 pisos', 'Bandeja de 50 cupcakes',
  'Torta de chocolate 1kg con mensaje', 'Mesa de postres para 30', 'Torta de grado 1.5kg'];
const GASTOS = ['Harina y azúcar', 'Huevos', 'Gas', 'Cajas y empaques', 'Transporte', 'Mantequilla', 'Chocolate', 'Servicio técnico'];
const FIJOS = [
  { id: 1600000000001, desc: 'Alquiler del local', monto: 350 },
  { id: 1600000000002, desc: 'Luz, agua e internet', monto: 85 },
  { id: 1600000000003, desc: 'Sueldo ayudante', monto: 240 },
  { id: 1600000000004, desc: 'Contador', monto: 40 },
];
const DIAS_EN = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];
const MESES_EN = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
const DIAS_ES = ['domingo', 'lunes', 'martes', 'miércoles', 'jueves', 'viernes', 'sábado'];
const MESES_ES = ['enero', 'febrero', 'marzo', 'abril', 'mayo', 'junio', 'julio', 'agosto', 'septiembre', 'octubre',
  'noviembre', 'diciembre'];
const pad = (n, w = 2) => String(n).padStart(w, '0');
const ymd = (d) => `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
const r2 = (x) => Math.round(x * 100) / 100;

/**
 * The seed catalogue plus 30 products of the shop's own (well stocked, so that a benchmark can
 * sell from any of them for a long time); the first `fotos.length` of them carry those photos.
 */
export function catalogue({ seed = 7, fotos = [] } = {}) {
  const next = seeded(seed);
  const ings = INGREDIENTES_INIT.map((i) => ({ ...i, stock: i.stock * 20 }));
  const extra = NOMBRES.map((name, k) => {
    const price = r2(1.5 + next() * (CATS_X[k] === 'Tortas' ? 30 : 8));
    const conReceta = next() < 0.7;
    const recipe = conReceta
      ? Array.from({ length: 2 + Math.floor(next() * 5) }, (_, j) => ({ i: ings[(k + j * 5) % ings.length].id, q: 5 + Math.floor(next() * 300) }))
      : [];
    const p = {
      id: 1700000000000 + k * 1000,
      name,
      cat: CATS_X[k],
      emoji: EMOJI_X[k % EMOJI_X.length],
      price,
      rinde: CATS_X[k] === 'Tortas' ? 1 : 6 + Math.floor(next() * 12),
      stock: 100000,
      porciones: CATS_X[k] === 'Tortas' ? 12 : 1,
      manoObra: r2(next() * 3),
      extras: next() < 0.5 ? [{ name: 'Caja', cost: 0.6 }] : undefined,
      recipe,
    };
    if (!conReceta) p.cost = r2(price * 0.35);
    if (p.extras === undefined) delete p.extras;
    if (k < fotos.length) p.img = fotos[k];
    return p;
  });
  const productos = [...PRODUCTOS_INIT.map((p) => ({ ...p, stock: Math.max(p.stock, 50) })), ...extra];
  return { productos, ings };
}

const diaKey = (d) => `${DIAS_EN[d.getDay()]} ${MESES_EN[d.getMonth()]} ${pad(d.getDate())} ${d.getFullYear()}`;
const fechaEs = (d) => `${DIAS_ES[d.getDay()]}, ${pad(d.getDate())} de ${MESES_ES[d.getMonth()]}`;

/**
 * A shop's records after `count` sales, as the screens would have written them, keyed by store
 * key: the catalogue, sales (one to four items, single or split payment, discounts, IVA,
 * packaging; order deposits among them), orders with deposits, expenses and monthly fixed
 * costs, returns and daily closings. About 50 sales a day, so 100,000 sales span five and a
 * half years; the newest day is `until`'s (by default today, so that "today" and "this month"
 * have figures). Same seed and day, same records. `perDay` sets the sales of a day (the
 * 10-year shop sells 100 a day: 365,000 sales).
 */
export function shop(count, { seed = 1, until = Date.now(), fotos = [], perDay = 50 } = {}) {
  const next = seeded(seed);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const { productos, ings } = catalogue({ seed: seed + 1, fotos });
  const vendibles = productos.filter((p) => p.price > 0);
  const days = Math.ceil(count / perDay);
  const hoy = new Date(until);
  const start0 = new Date(hoy.getFullYear(), hoy.getMonth(), hoy.getDate()).getTime();
  const dayStart = (d) => new Date(hoy.getFullYear(), hoy.getMonth(), hoy.getDate() - d).getTime();
  // Today's sales happen before `until`; earlier days' between 8:00 and 18:00.
  const openMs = 8 * 3600000;
  const spanOf = (d) => (d === 0 ? Math.max(60000, until - start0 - openMs) : 10 * 3600000);

  const ventas = [];
  const encargos = [];
  const gastos = [];
  const devoluciones = [];
  const cierres = [];
  let made = 0;
  for (let d = 0; d < days && made < count; d++) {
    const base = dayStart(d) + openMs;
    const span = spanOf(d);
    const todayCount = Math.min(perDay, count - made);
    const dia = [];
    // An order taken this day, every other day: one or two deposits, the first on the day.
    if (d % 2 === 0 && todayCount > 2) {
      const ts = base + Math.floor(next() * span);
      const precio = r2(20 + next() * 120);
      const entrega = new Date(dayStart(d) + (2 + Math.floor(next() * 10)) * DAY);
      const e = {
        id: ts, ts, cliente: pick(CLIENTES), tel: next() < 0.7 ? `0414-${1000000 + Math.floor(next() * 8999999)}` : '',
        desc: pick(PEDIDOS), productoId: next() < 0.5 ? pick(productos.slice(0, 6)).id : null, fechaEntrega: ymd(entrega),
        horaEntrega: next() < 0.6 ? `${pad(9 + Math.floor(next() * 9))}:00` : '', porciones: 10 + Math.floor(next() * 40),
        precio, costoEst: r2(precio * 0.4), pagos: [], estado: 'pendiente',
      };
      const abonos = next() < 0.5 ? [precio] : [r2(precio / 2), r2(precio - r2(precio / 2))];
      abonos.forEach((monto, j) => {
        const pts = j === 0 ? ts : Math.min(until - 1000, ts + (1 + Math.floor(next() * 3)) * DAY);
        const method = pick(METODOS);
        e.pagos.push({ ts: pts, monto, method, bcv: 92.47 });
        if (j === 0) {
          dia.push({
            id: pts + 1 + Math.floor(next() * 998), ts: pts, items: [{ name: `Encargo: ${e.desc} (${e.cliente})`, qty: 1, price: monto }],
            total: monto, subtotal: monto, cost: r2((e.costoEst * monto) / precio), method, origen: 'Encargo', descuento: 0,
            iva: 0, empaque: 0, encargoId: e.id, bcv: 92.47,
          });
        }
      });
      const entregado = entrega.getTime() < start0;
      if (entregado) {
        e.estado = 'entregado';
        e.entregadoTs = entrega.getTime() + 12 * 3600000;
      } else if (next() < 0.4) e.estado = 'preparando';
      encargos.push(e);
    }
    while (dia.length < todayCount) {
      const ts = base + Math.floor(next() * span);
      const items = Array.from({ length: 1 + Math.floor(next() * 4) }, () => {
        const p = pick(vendibles);
        return { productId: p.id, name: p.name, qty: 1 + Math.floor(next() * 3), price: p.price, cost: r2(p.price * 0.45) };
      });
      const subtotal = items.reduce((s, it) => s + it.qty * it.price, 0);
      const descuento = next() < 0.1 ? Math.round(subtotal * 10) / 100 : 0;
      const iva = next() < 0.3 ? (subtotal - descuento) * 0.16 : 0;
      const empaque = next() < 0.4 ? 0.5 : 0;
      const total = subtotal - descuento + iva + empaque;
      const split = next() < 0.15;
      const m1 = pick(METODOS);
      dia.push({
        id: ts + Math.floor(next() * 997), ts, items, total, cost: items.reduce((s, it) => s + it.qty * it.cost, 0),
        method: split ? 'mixto' : m1,
        pagos: split ? [{ m: m1, monto: Math.round(total * 40) / 100 }, { m: 'pm', monto: total - Math.round(total * 40) / 100 }] : null,
        origen: next() < 0.8 ? 'Tienda' : 'Delivery', subtotal, descuento, iva, empaque, bcv: 92.47,
      });
    }
    dia.sort((a, b) => b.ts - a.ts);
    // One sale in 200 is returned, the same day.
    for (const v of dia) {
      if (v.origen !== 'Encargo' && next() < 0.005) {
        v.devuelta = true;
        v.devueltaTs = Math.min(until - 1, v.ts + 3600000);
        devoluciones.push({ id: v.devueltaTs, ts: v.devueltaTs, ventaId: v.id, total: v.total, items: v.items });
      }
    }
    // Two or three expenses a day; the fixed costs on the first of each month.
    const gDia = [];
    for (let g = 0, n = 2 + Math.floor(next() * 2); g < n; g++) {
      const ts = base + Math.floor(next() * span);
      gDia.push({ id: ts, ts, desc: pick(GASTOS), monto: r2(3 + next() * 60), method: pick(METODOS) });
    }
    const fecha = new Date(dayStart(d));
    if (fecha.getDate() === 1) {
      for (const f of FIJOS) {
        const ts = base + 1000;
        gDia.push({ id: ts + next(), ts, desc: f.desc, monto: f.monto, method: 'fijo', fijoId: f.id,
          mesKey: `${fecha.getFullYear()}-${fecha.getMonth() + 1}` });
      }
    }
    gDia.sort((a, b) => b.ts - a.ts);
    gastos.push(...gDia);
    // The closing of each finished day, for the last 90 days.
    if (d > 0 && cierres.length < 90) {
      const cuenta = dia.filter((v) => !v.devuelta);
      const tVentas = cuenta.reduce((s, v) => s + v.total, 0);
      const tCogs = cuenta.reduce((s, v) => s + v.cost, 0);
      const gFunc = gDia.reduce((s, g) => s + g.monto, 0);
      const porMetodo = new Map();
      for (const v of cuenta) {
        for (const p of v.pagos ?? [{ m: v.method, monto: v.total }]) porMetodo.set(p.m, (porMetodo.get(p.m) ?? 0) + p.monto);
      }
      const ts = dayStart(d) + 19 * 3600000;
      cierres.push({
        id: ts, ts, dia: diaKey(fecha), fecha: fechaEs(fecha), tVentas, tSub: cuenta.reduce((s, v) => s + v.subtotal, 0),
        tIva: cuenta.reduce((s, v) => s + v.iva, 0), tServ: 0, tCogs,
        tDevol: dia.filter((v) => v.devuelta).reduce((s, v) => s + v.total, 0), gFunc, neta: tVentas - tCogs - gFunc,
        nComandas: cuenta.length, porMetodo: [...porMetodo].map(([name, monto]) => ({ name, monto })),
      });
    }
    ventas.push(...dia);
    made += dia.length;
  }
  devoluciones.sort((a, b) => b.ts - a.ts);
  return {
    dulce_productos: productos,
    dulce_ings: ings,
    dulce_ventas: ventas,
    dulce_encargos: encargos,
    dulce_gastos: gastos,
    dulce_gastosfijos: FIJOS,
    dulce_devoluciones: devoluciones,
    dulce_cierres: cierres,
    dulce_bcv: 92.47,
  };
}
