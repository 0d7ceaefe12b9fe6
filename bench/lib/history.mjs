// A deterministic, seeded shop history for benchmarks: sales as the register writes them
// (one to four items, single or split payment, discounts, IVA, packaging), newest first, and
// a whole shop around them (catalogue, orders, expenses, returns, closings).
import { INGREDIENTES_INIT, PRODUCTOS_INIT } from '../../page/src/catalogue/seed.js';
import { costoUnit as costoUnitario } from '../../page/src/catalogue/costos.js';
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

// The shop's own products, as a Venezuelan bakery sells them: recipes on the seed pantry (what a
// batch takes), the batch's yield, labour and supplies per unit, a price about two to three
// times the cost, and a window stock of tens (a few whole cakes). `foto` is the kind of picture
// the seed draws for it (fixture.mjs). Grams, millilitres and pieces as the pantry counts them.
const PROPIOS = [
  { name: 'Torta de vainilla', cat: 'Tortas', emoji: '🎂', foto: 'torta', price: 22, rinde: 1, porciones: 12, manoObra: 6, stock: 4,
    extras: [{ name: 'Caja y base', cost: 2.3 }], recipe: [['harina', 400], ['azucar', 300], ['huevo', 5], ['manteq', 200], ['leche', 250], ['vainilla', 10], ['polvo', 12]] },
  { name: 'Galletas de chispas', cat: 'Galletas', emoji: '🍪', foto: 'galleta', price: 0.7, rinde: 30, porciones: 1, manoObra: 0.08, stock: 48,
    recipe: [['harina', 350], ['azucar', 250], ['manteq', 220], ['huevo', 2], ['choco', 150]] },
  { name: 'Golfeados', cat: 'Otros', emoji: '🥐', foto: 'pan', price: 1, rinde: 10, porciones: 1, manoObra: 0.15, stock: 24,
    recipe: [['harina', 500], ['azucar', 150], ['manteq', 80], ['leche', 200]] },
  { name: 'Selva negra', cat: 'Tortas', emoji: '🍰', foto: 'torta', price: 32, rinde: 1, porciones: 14, manoObra: 8, stock: 3,
    extras: [{ name: 'Caja y base', cost: 2.3 }], recipe: [['harina', 300], ['azucar', 250], ['huevo', 6], ['cacao', 80], ['crema', 500], ['choco', 100]] },
  { name: 'Cupcake red velvet', cat: 'Cupcakes', emoji: '🧁', foto: 'cupcake', price: 2.2, rinde: 12, porciones: 1, manoObra: 0.35, stock: 30,
    extras: [{ name: 'Capacillo', cost: 0.05 }], recipe: [['harina', 300], ['azucar', 250], ['huevo', 3], ['manteq', 150], ['cacao', 15], ['qcrema', 200]] },
  { name: 'Pan de jamón', cat: 'Otros', emoji: '🍞', foto: 'pan', price: 18, rinde: 1, porciones: 10, manoObra: 2, stock: 12,
    extras: [{ name: 'Jamón, tocineta y pasas', cost: 4.5 }], recipe: [['harina', 1000], ['manteq', 150], ['leche', 300], ['huevo', 3], ['azucar', 80]] },
  { name: 'Galletas de avena', cat: 'Galletas', emoji: '🍪', foto: 'galleta', price: 0.6, rinde: 30, porciones: 1, manoObra: 0.08, stock: 60,
    recipe: [['harina', 300], ['azucar', 200], ['manteq', 200], ['huevo', 2]] },
  { name: 'Torta de fresas', cat: 'Tortas', emoji: '🍓', foto: 'torta', price: 28, rinde: 1, porciones: 14, manoObra: 7, stock: 4,
    extras: [{ name: 'Caja y base', cost: 2.3 }], recipe: [['harina', 350], ['azucar', 280], ['huevo', 5], ['manteq', 150], ['crema', 400], ['vainilla', 5]] },
  { name: 'Torta marmoleada', cat: 'Tortas', emoji: '🎂', price: 23, rinde: 1, porciones: 12, manoObra: 6, stock: 5,
    extras: [{ name: 'Caja y base', cost: 2.3 }], recipe: [['harina', 400], ['azucar', 300], ['huevo', 5], ['manteq', 200], ['leche', 250], ['cacao', 40], ['polvo', 12]] },
  { name: 'Torta de zanahoria', cat: 'Tortas', emoji: '🥕', price: 24, rinde: 1, porciones: 12, manoObra: 6, stock: 3,
    extras: [{ name: 'Caja y base', cost: 2.3 }], recipe: [['harina', 350], ['azucar', 300], ['huevo', 4], ['manteq', 150], ['qcrema', 200], ['polvo', 10]] },
  { name: 'Cupcake de limón', cat: 'Cupcakes', emoji: '🧁', price: 1.8, rinde: 12, porciones: 1, manoObra: 0.3, stock: 24,
    extras: [{ name: 'Capacillo', cost: 0.05 }], recipe: [['harina', 300], ['azucar', 250], ['huevo', 3], ['manteq', 150], ['leche', 180]] },
  { name: 'Cupcake de café', cat: 'Cupcakes', emoji: '🧁', price: 1.8, rinde: 12, porciones: 1, manoObra: 0.3, stock: 18,
    extras: [{ name: 'Capacillo', cost: 0.05 }], recipe: [['harina', 300], ['azucar', 250], ['huevo', 3], ['manteq', 150], ['leche', 150], ['cacao', 10]] },
  { name: 'Polvorosas', cat: 'Galletas', emoji: '🍪', price: 0.4, rinde: 40, porciones: 1, manoObra: 0.05, stock: 50,
    recipe: [['harina', 400], ['azucar', 150], ['manteq', 250]] },
  { name: 'Alfajores', cat: 'Dulces', emoji: '🍬', price: 1, rinde: 20, porciones: 1, manoObra: 0.15, stock: 36,
    recipe: [['harina', 300], ['manteq', 150], ['lcond', 400], ['azucar', 100]] },
  { name: 'Suspiros', cat: 'Dulces', emoji: '🍬', price: 0.3, rinde: 40, porciones: 1, manoObra: 0.03, stock: 60,
    recipe: [['huevo', 4], ['azucar', 250]] },
  { name: 'Besitos de coco', cat: 'Dulces', emoji: '🍬', price: 0.4, rinde: 30, porciones: 1, manoObra: 0.05, stock: 40,
    recipe: [['lcond', 400], ['huevo', 2]] },
  { name: 'Turrón casero', cat: 'Dulces', emoji: '🍯', price: 1.2, rinde: 20, porciones: 1, manoObra: 0.2, stock: 20,
    recipe: [['azucar', 500], ['huevo', 3]] },
  { name: 'Brownie con nueces', cat: 'Dulces', emoji: '🍫', price: 1.6, rinde: 16, porciones: 1, manoObra: 0.2, stock: 16,
    recipe: [['choco', 200], ['manteq', 180], ['azucar', 300], ['huevo', 4], ['harina', 150]] },
  { name: 'Flan de coco', cat: 'Postres', emoji: '🍮', price: 12, rinde: 1, porciones: 8, manoObra: 1.5, stock: 4,
    extras: [{ name: 'Envase', cost: 0.6 }], recipe: [['huevo', 6], ['lcond', 400], ['leche', 400], ['azucar', 150]] },
  { name: 'Marquesa de chocolate', cat: 'Postres', emoji: '🍫', price: 18, rinde: 1, porciones: 10, manoObra: 2, stock: 3,
    extras: [{ name: 'Envase', cost: 0.8 }], recipe: [['choco', 300], ['manteq', 150], ['crema', 300], ['azucar', 100], ['huevo', 3]] },
  { name: 'Quesillo de piña', cat: 'Postres', emoji: '🍮', price: 12, rinde: 1, porciones: 8, manoObra: 1.5, stock: 3,
    extras: [{ name: 'Envase', cost: 0.6 }], recipe: [['huevo', 5], ['lcond', 395], ['leche', 395], ['azucar', 120]] },
  { name: 'Cheesecake de parchita', cat: 'Postres', emoji: '🍰', price: 24, rinde: 1, porciones: 12, manoObra: 3, stock: 2,
    extras: [{ name: 'Caja y base', cost: 0.8 }], recipe: [['qcrema', 600], ['azucar', 150], ['huevo', 3], ['crema', 200], ['harina', 100], ['manteq', 80]] },
  { name: 'Pie de limón', cat: 'Postres', emoji: '🥧', price: 14, rinde: 1, porciones: 8, manoObra: 2, stock: 3,
    extras: [{ name: 'Caja y base', cost: 0.8 }], recipe: [['harina', 250], ['manteq', 150], ['lcond', 400], ['huevo', 3]] },
  { name: 'Milhojas', cat: 'Postres', emoji: '🍰', price: 2.5, rinde: 8, porciones: 1, manoObra: 0.4, stock: 16,
    extras: [{ name: 'Envase', cost: 0.1 }], recipe: [['harina', 300], ['manteq', 250], ['leche', 500], ['azucar', 150], ['huevo', 4]] },
  { name: 'Profiteroles', cat: 'Postres', emoji: '🍩', price: 3, rinde: 6, porciones: 1, manoObra: 0.4, stock: 12,
    recipe: [['harina', 150], ['manteq', 120], ['huevo', 4], ['crema', 300], ['choco', 100]] },
  { name: 'Tiramisú', cat: 'Postres', emoji: '🍰', price: 3.5, rinde: 8, porciones: 1, manoObra: 0.4, stock: 10,
    extras: [{ name: 'Envase', cost: 0.1 }], recipe: [['qcrema', 500], ['crema', 200], ['huevo', 4], ['azucar', 100], ['cacao', 20]] },
  { name: 'Cachitos dulces', cat: 'Otros', emoji: '🥐', price: 0.9, rinde: 12, porciones: 1, manoObra: 0.15, stock: 24,
    recipe: [['harina', 500], ['manteq', 100], ['azucar', 60], ['leche', 200], ['huevo', 2]] },
  { name: 'Chicha', cat: 'Bebidas', emoji: '🥤', price: 1.5, cost: 0.6, stock: 20 },
  { name: 'Café con leche', cat: 'Bebidas', emoji: '☕', price: 1.2, cost: 0.35, stock: 40 },
  { name: 'Jugo de parchita', cat: 'Bebidas', emoji: '🥤', price: 1.3, cost: 0.4, stock: 20 },
];
/** What the seed draws for each of the shop's own products that has a picture, in their order. */
export const FOTOS = PROPIOS.filter((p) => p.foto).map((p) => p.foto);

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

// Window stocks of the seed catalogue's own products in the seeded shop.
const STOCK_SEMILLA = { 1: 3, 2: 2, 3: 24, 4: 16, 5: 6, 6: 10 };

/**
 * The seed catalogue plus 30 products of the shop's own, priced and costed as a bakery would
 * (PROPIOS), with a window stock of tens and a pantry of a few kilos of each ingredient; the
 * first `fotos.length` of the shop's own that have a kind of picture (FOTOS) carry those
 * photos. `stock`, when given, is every product's window stock instead (a benchmark sells one
 * product for a long time).
 */
export function catalogue({ fotos = [], stock } = {}) {
  const ings = INGREDIENTES_INIT.map((i) => ({ ...i, stock: i.unit === 'und' ? 180 : i.stock * 4 }));
  let foto = 0;
  const extra = PROPIOS.map((x, k) => {
    const p = {
      id: 1700000000000 + k * 1000,
      name: x.name,
      cat: x.cat,
      emoji: x.emoji,
      price: x.price,
      rinde: x.rinde ?? 1,
      stock: stock ?? x.stock,
      porciones: x.porciones ?? 1,
      manoObra: x.manoObra ?? 0,
      recipe: (x.recipe ?? []).map(([i, q]) => ({ i, q })),
    };
    if (x.extras) p.extras = x.extras.map((e) => ({ ...e }));
    if (x.cost !== undefined) p.cost = x.cost;
    if (x.foto && foto < fotos.length) p.img = fotos[foto++];
    return p;
  });
  const productos = [...PRODUCTOS_INIT.map((p) => ({ ...p, stock: stock ?? STOCK_SEMILLA[p.id] ?? p.stock })), ...extra];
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
export function shop(count, { seed = 1, until = Date.now(), fotos = [], perDay = 50, stock } = {}) {
  const next = seeded(seed);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const { productos, ings } = catalogue({ fotos, stock });
  const vendibles = productos.filter((p) => p.price > 0);
  // Cakes and whole desserts are bought far less often than a cupcake or a coffee.
  const pesos = vendibles.map((p) => (p.price >= 10 ? 1 : 6));
  const pesoTotal = pesos.reduce((a, b) => a + b, 0);
  const pickPeso = () => {
    let r = next() * pesoTotal;
    for (let k = 0; k < vendibles.length; k++) if ((r -= pesos[k]) < 0) return vendibles[k];
    return vendibles[vendibles.length - 1];
  };
  // What each unit cost to make, as the register copies it into a sale's items.
  const costos = new Map(productos.map((p) => [p.id, r2(costoUnitario(p, ings))]));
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
      // One to three lines; a whole cake now and then, small things by the handful.
      const items = Array.from({ length: 1 + Math.floor(next() * 3) }, () => {
        const p = pickPeso();
        const qty = p.price >= 10 ? 1 : 1 + Math.floor(next() * 4);
        return { productId: p.id, name: p.name, qty, price: p.price, cost: costos.get(p.id) };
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
