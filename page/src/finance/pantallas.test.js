// The finance screens drawn to HTML in Node, with real figures and with stored values of the
// wrong shape: none may throw or come out blank. The store is replaced by plain state
// seeded from `globalThis.__guardado`.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { textoDe, cargarPantallas } from '../../testing/pantallasEnNode.js';
import { STORE_EN_MEMORIA } from '../../testing/storesEnMemoria.js';

let pantallas;
before(async () => {
  pantallas = await cargarPantallas(dirname(fileURLToPath(import.meta.url)), {
    Gastos: './Gastos.jsx',
    Balance: './Balance.jsx',
    Reportes: './Reportes.jsx',
  }, [[/\/store\/index\.js$/, STORE_EN_MEMORIA]]);
});
after(() => pantallas.cerrar());
const dibujar = (comp, props, guardado) => pantallas.dibujar(comp, props, guardado);
const nada = () => {};
const texto = textoDe;
const ROTOS = [null, 'abc', 42, {}, [null, 5, 'x', []]];
const AHORA = Date.now();

test('the screens never come out blank with damaged lists', () => {
  for (const v of ROTOS) {
    const g = texto(dibujar('Gastos', { gastos: v, setGastos: nada }, { dulce_gastosfijos: v }));
    assert.match(g, /Sin gastos este mes\./, JSON.stringify(v));
    const b = texto(dibujar('Balance', { ventas: v, setVentas: nada, gastos: v, productos: v, setProductos: nada, devoluciones: v,
      setDevoluciones: nada, imprimirBalance: nada }));
    assert.match(b, /Sin ventas todavía\./, JSON.stringify(v));
    const r = texto(dibujar('Reportes', { ventas: v, gastos: v, encargos: v, productos: v, bcv: v },
      { dulce_gastosfijos: v, dulce_finanzas: v }));
    assert.match(r, /Resumen de salud/, JSON.stringify(v));
    assert.match(r, /Semáforo de precios/, JSON.stringify(v));
  }
  const raros = [{ id: {}, ts: 'x', desc: 5, monto: 'x', method: null, items: 'x', pagos: [null], total: {} }];
  assert.match(texto(dibujar('Balance', { ventas: raros, gastos: raros, productos: raros, setVentas: nada, setProductos: nada,
    setDevoluciones: nada, imprimirBalance: nada })), /Ganancia neta/);
  assert.match(texto(dibujar('Gastos', { gastos: raros.map((r) => ({ ...r, ts: AHORA })), setGastos: nada })), / · \$0,00×/); // a zero amount carries no minus
});

test('Gastos: fixed costs pending and registered, and the month list', () => {
  const fijos = [{ id: 1, desc: 'Alquiler', monto: 300 }, { id: 2, desc: 'Luz', monto: 45.5 }];
  const d = new Date(AHORA);
  const key = `${d.getFullYear()}-${d.getMonth() + 1}`;
  const gastos = [
    { id: 3, ts: AHORA, desc: 'Alquiler', monto: 300, method: 'fijo', fijoId: 1, mesKey: key },
    { id: 4, ts: AHORA, desc: 'Bolsas', monto: 12.5, method: 'zelle' },
    { id: 5, ts: AHORA, desc: 'Cosa vieja', monto: 1, method: 'cripto' },
    { id: 6, ts: AHORA, desc: 'Sin método', monto: 2, fijoId: 99 },
  ];
  const t = texto(dibujar('Gastos', { gastos, setGastos: nada }, { dulce_gastosfijos: fijos }));
  for (const s of ['Total: $345,50/mes', '$300,00 cada mes', '✓ Este mes', 'Registrar este mes',
    'Registrar el fijo pendiente de este mes · $45,50', 'Total: $315,50', '📌Alquiler', '· Gasto fijo-$300,00',
    '💵Bolsas', '· Zelle-$12,50', '💸Cosa vieja', '· cripto-$1,00', '📌Sin método']) {
    assert.ok(t.includes(s), s);
  }
  const todos = texto(dibujar('Gastos', { gastos: [{ ...gastos[0], id: 7, fijoId: 2 }, ...gastos], setGastos: nada },
    { dulce_gastosfijos: fijos }));
  assert.ok(todos.includes('✓ Todos los gastos fijos de este mes ya están registrados.'));
  assert.ok(!todos.includes('pendiente(s)'));
  const html = dibujar('Gastos', { gastos: [], setGastos: nada });
  assert.match(html, /data-testid="fijo-agregar" disabled/);
  assert.match(html, /data-testid="gasto-registrar" disabled/);
});

test('Balance: figures, best sellers, methods and the struck returned sale', () => {
  const ventas = [
    { id: 1764950400042, ts: AHORA, total: 53, cost: 20, method: 'mixto', origen: 'Tienda',
      pagos: [{ m: 'pm', monto: 30 }, { m: 'efectivo', monto: 23 }], items: [{ productId: 1, name: 'Torta', qty: 2, price: 25 }] },
    { id: 1764950400077, ts: AHORA, total: 99, cost: 1, method: 'pm', origen: 'Delivery', devuelta: true, items: [] },
  ];
  const html = dibujar('Balance', { ventas, gastos: [{ ts: AHORA, monto: 100 }], productos: [{ id: 1, name: '<b>Torta</b>', emoji: '🎂' }],
    setVentas: nada, setProductos: nada, setDevoluciones: nada, imprimirBalance: nada });
  const t = texto(html);
  for (const s of ['🖨️ Imprimir día', 'Ventas$53,00', 'Costo de lo vendido-$20,00', 'Gastos-$100,00', 'Devoluciones (1)$99,00',
    'Ganancia neta-$67,00', '1🎂<b>Torta</b>2 und$50,00', 'Úsalo para saber qué reponer primero.', 'Pago Móvil$30,00',
    'Efectivo $$23,00', '1 venta · 2 unidades', '#00042', '· Tienda', 'Devuelta', '2× Torta']) {
    assert.ok(t.includes(s), s);
  }
  assert.ok(!html.includes('<b>Torta</b>'), 'names are text, never markup');
  assert.equal((html.match(/data-testid="venta-devolver"/g) ?? []).length, 1, 'only the unreturned sale can be returned');
  assert.equal((html.match(/data-testid="venta-recibo"/g) ?? []).length, 2, 'every sale, returned or not, prints its receipt again');
  assert.match(html, /data-devuelta="si"[^>]*opacity:0\.55/);
  assert.match(html, /color:var\(--danger\)[^>]*>-\$67,00/);
});

test('Reportes with no data at all', () => {
  const html = dibujar('Reportes', { ventas: [], gastos: [], encargos: [], productos: [], bcv: 92.47 });
  const t = texto(html);
  for (const s of ['💰 Ganancia neta (', '$0,00', '+$0,00', 'entró $0,00 · salió $0,00', 'vitrina $0,00 · encargos $0,00',
    '0 ventas cobradas', 'Aún no hay ventas este mes. Cuando vendas en vitrina o cobres encargos verás aquí a dónde va cada dólar.',
    'Sin cobros registrados este mes.', 'Aún no hay ventas este mes.', 'Margen de ganancia0%', 'Gastos vs ventas0%',
    'Encargos activos0', 'Pendiente por cobrar (encargos)$0,00', 'Meses seguidos en positivo0', 'Reserva sugerida (3 meses gasto)$0,00',
    'Total: $0,00/mes', 'Aún no hay ventas suficientes para calcular tu margen real.',
    'Primero define tu margen (arriba) para calcular la meta.', 'Bajo 50% = 🔴 · 50–65% = 🟡 · sobre 65% = 🟢']) {
    assert.ok(t.includes(s), s);
  }
  assert.ok(!html.includes('data-testid="pildora"'), 'no change pills');
  for (const nombre of ['Flujo de caja mensual', 'Ganancia neta mensual', 'Ventas por día']) {
    assert.ok(html.includes(`aria-label="${nombre}"`), nombre);
  }
  assert.ok(html.includes('viewBox="0 0 1000 280"') && html.includes('viewBox="0 0 760 250"') && html.includes('viewBox="0 0 560 210"'));
  const flujo = html.slice(html.indexOf('aria-label="Flujo de caja mensual"'), html.indexOf('aria-label="Ganancia neta mensual"'));
  assert.deepEqual([...flujo.matchAll(/text-anchor="end"[^>]*>([^<]*)</g)].map((x) => x[1]), ['$0', '$0', '$1', '$1', '$1']);
  assert.equal((flujo.match(/height="2"/g) ?? []).length, 12, 'flat bars of 2');
});

test('Reportes: tiles, pills, the minus sign and the goals', () => {
  const d = new Date(AHORA);
  const prev = new Date(d.getFullYear(), d.getMonth() - 1, 10).getTime();
  const ventas = [
    { ts: AHORA, total: 100, cost: 40, method: 'pm', origen: 'Tienda', items: [{ name: 'Quesillo', qty: 2, price: 50 }] },
    { ts: prev, total: 100, cost: 100, method: 'pm' },
  ];
  const gastos = [{ ts: AHORA, monto: 120 }, { ts: prev, monto: 100 }];
  const html = dibujar('Reportes', { ventas, gastos, encargos: [], productos: [], bcv: 10 },
    { dulce_gastosfijos: [{ id: 1, monto: 1000 }], dulce_finanzas: { margenManual: '40', semaforo: { amarillo: 55, verde: 70 } } });
  const t = texto(html);
  for (const s of ['-$60,00', '▲ +40%', '-Bs 600,00', '-$20,00', 'entró $100,00 · salió $120,00', '▲ +0%',
    'Este mes los gastos superaron la ganancia. Revisa el flujo de caja arriba.', 'Margen de ganancia-60%', 'Quesillo$100,00',
    'Pago Móvil$100,00 100%', 'Total: $1.000,00/mes', '$2.500,00 /mes · Bs 25.000,00', 'usar real (30%)',
    'Llevas $100,00 este mes · te faltan $2.400,00', 'Bajo 55% = 🔴 · 55–70% = 🟡 · sobre 70% = 🟢']) {
    assert.ok(t.includes(s), s);
  }
  // Net profit and sales have a previous value; the previous cash flow is 0, so it has no pill.
  assert.equal((html.match(/data-testid="pildora"/g) ?? []).length, 2);
  assert.match(html, /value="40"/);
});

test('figures that break even to the cent read as $0,00: no sign, no change, no shortfall', () => {
  const d = new Date(AHORA);
  const prev = new Date(d.getFullYear(), d.getMonth() - 1, 10).getTime();
  const venta = (ts, total) => ({ id: ts + total, ts, total, cost: 0, method: 'efectivo', origen: 'Tienda', items: [] });
  const parejo = (ts) => ({ ventas: [venta(ts, 10.1), venta(ts, 20.2)], gastos: [{ ts, monto: 30.3 }] });
  const hoy = parejo(AHORA);

  const balance = dibujar('Balance', { ...hoy, productos: [], setVentas: nada, setProductos: nada, setDevoluciones: nada,
    imprimirBalance: nada });
  assert.ok(texto(balance).includes('Ganancia neta$0,00'), texto(balance));
  assert.match(balance, /color:var\(--ok\)[^>]*>\$0,00/);

  const fijos = { dulce_gastosfijos: [{ id: 1, monto: 12.12 }], dulce_finanzas: { margenManual: '40' } };
  const esteMes = texto(dibujar('Reportes', { ...hoy, encargos: [], productos: [], bcv: 10 }, fijos));
  for (const s of ['💵 Flujo de caja neto+$0,00', 'Ganancia neta · margen 0%$0,00', '✅ Ya cubriste tu punto de equilibrio (+$0,00 de colchón)',
    'Meses seguidos en positivo0']) {
    assert.ok(esteMes.includes(s), s);
  }
  for (const s of ['-0.00', 'superaron', 'te faltan']) assert.ok(!esteMes.includes(s), s);

  const anterior = parejo(prev);
  const html = dibujar('Reportes', { ventas: [venta(AHORA, 50), ...anterior.ventas], gastos: anterior.gastos, encargos: [],
    productos: [], bcv: 10 });
  // The previous net and cash flow are $0,00, so only the sales tile has a change.
  assert.equal((html.match(/data-testid="pildora"/g) ?? []).length, 1);
  assert.ok(texto(html).includes('▲ +65%'));
});
