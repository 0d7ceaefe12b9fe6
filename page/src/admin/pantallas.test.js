// The home and administrator screens drawn to HTML in Node, with real figures and with stored
// values of the wrong shape: none may throw or come out blank. The store is replaced by plain
// state seeded from `globalThis.__guardado`.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { cargarPantallas } from '../../testing/pantallasEnNode.js';
import { STORE_EN_MEMORIA } from '../../testing/storesEnMemoria.js';

let pantallas;
before(async () => {
  pantallas = await cargarPantallas(dirname(fileURLToPath(import.meta.url)), {
    Home: './Home.jsx',
    Admin: './Admin.jsx',
  }, [[/\/store\/index\.js$/, STORE_EN_MEMORIA], [/CopiasAuto\.jsx$/, 'export default function CopiasAuto() { return null; } export { CopiasAuto };']]);
});
after(() => pantallas.cerrar());
const dibujar = (comp, props, guardado) => pantallas.dibujar(comp, props, guardado);
const nada = () => {};
const texto = (html) => html.replace(/<[^>]+>/g, ' ').replace(/&amp;/g, '&').replace(/&quot;/g, '"').replace(/&#x27;/g, "'").replace(/\s+/g, ' ');
const ROTOS = [null, 'abc', 42, {}, [null, 5, 'x', []]];
const AHORA = Date.now();
const dia = (n) => {
  const d = new Date(AHORA);
  d.setDate(d.getDate() + n);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
};

const home = (extra) => ({
  go: nada, irVender: nada, productos: [], ings: [], encargos: [], ventas: [], gastos: [], unlocked: false, bcv: 40, tiendaNombre: '',
  ...extra,
});
const admin = (extra) => ({
  perfil: {}, setPerfil: nada, taxCfg: {}, setTaxCfg: nada, bcv: 92.47, onBcv: nada, ventas: [], gastos: [], productos: [],
  setProductos: nada, devoluciones: [], empaqueCfg: {}, setEmpaqueCfg: nada, pin: '8629', cambiarPin: nada, onLock: nada,
  imprimirCierre: nada, ...extra,
});

test('the screens never come out blank with damaged values', () => {
  for (const v of ROTOS) {
    const h = texto(dibujar('Home', home({ productos: v, ings: v, encargos: v, ventas: v, gastos: v, bcv: v })));
    assert.match(h, /Resumen de tu repostería\./, JSON.stringify(v));
    assert.match(h, /Próximas entregas/);
    const a = texto(dibujar('Admin', admin({ perfil: v, taxCfg: v, ventas: v, gastos: v, devoluciones: v, empaqueCfg: v }),
      { dulce_cierres: v }));
    for (const t of ['Perfil de la tienda', 'Cierre del día', 'Tasa BCV', 'IVA', 'Caja / Empaque', 'Seguridad', 'Respaldo de datos',
      'Datos del negocio']) {
      assert.ok(a.includes(t), `${t} with ${JSON.stringify(v)}`);
    }
  }
});

test('home: figures, cards and deliveries', () => {
  const ventas = [{ ts: AHORA, total: 30, cost: 12 }, { ts: AHORA, total: 5, cost: 1, devuelta: true }];
  const encargos = [
    { id: 1, cliente: 'Ana Díaz', tel: '0412-1112233', desc: 'Torta', fechaEntrega: dia(0), horaEntrega: '15:00', precio: 40, pagos: [{ monto: 10 }], estado: 'pendiente' },
    { id: 2, cliente: 'Luis', tel: '', desc: 'Quesillo', fechaEntrega: dia(5), precio: 20, pagos: [{ monto: 20 }], estado: 'preparando' },
  ];
  const bloqueado = texto(dibujar('Home', home({ ventas, encargos, tiendaNombre: 'Dulce Vida' })));
  assert.match(bloqueado, /Resumen de Dulce Vida\./);
  assert.match(bloqueado, /Ventas de hoy \$30,00 Bs 1\.200,00/);
  assert.match(bloqueado, /Encargos activos 2 1 para hoy\/mañana ⚠️/);
  assert.doesNotMatch(bloqueado, /Ganancia de hoy/);
  assert.match(bloqueado, /¡HOY! Torta Ana Díaz · [^·]+ · 3:00 pm · resta \$30,00 \$40,00/);
  assert.match(bloqueado, /Quesillo Luis · [^·]+ · ✓ pagado \$20,00/);
  assert.equal((bloqueado.match(/💬/g) ?? []).length, 1, 'only the order with a phone');
  // The local number goes to WhatsApp in international form, with the profile's code.
  assert.match(dibujar('Home', home({ ventas, encargos })), /href="https:\/\/wa\.me\/584121112233\?text=/);
  assert.match(dibujar('Home', home({ ventas, encargos, codigoPais: '57' })), /href="https:\/\/wa\.me\/574121112233\?text=/);
  assert.match(bloqueado, /Ingredientes|Todo en orden\./);

  const abierto = texto(dibujar('Home', home({ ventas, unlocked: true })));
  assert.match(abierto, /Ganancia de hoy \$18,00 cobrado − costo/);
  assert.match(abierto, /al día/);
  assert.match(abierto, /No hay encargos pendientes\./);
  assert.match(abierto, /Todo en orden\./);
});

test('admin: profile, IVA and packaging as stored', () => {
  const html = dibujar('Admin', admin({
    perfil: { nombre: 'Dulce Vida', logo: 'data:image/png;base64,AAAA' },
    taxCfg: { ivaOn: true, ivaPct: 8 },
    empaqueCfg: { modo: 'costo', precio: '0,75' },
  }));
  assert.match(html, /value="Dulce Vida"/);
  assert.match(html, /data-testid="perfil-codigoPais"[^>]*value="58"/, 'the country code starts at 58');
  assert.match(texto(html), /Cambiar logo Quitar/);
  assert.match(html, /Porcentaje de IVA/);
  assert.match(html, /value="8"/);
  assert.match(html, /value="0,75"/);
  assert.match(html, /data-modo="costo" aria-pressed="true"/);
  // The default price is a number: written with the comma, as every field writes numbers.
  assert.match(dibujar('Admin', admin({ empaqueCfg: { modo: 'cobrar', precio: 0.5 } })), /value="0,5"/);

  const vacio = texto(dibujar('Admin', admin({ taxCfg: { ivaOn: false, ivaPct: 8 } })));
  assert.match(vacio, /sin logo Subir logo/);
  assert.doesNotMatch(vacio, /Porcentaje de IVA/);
  assert.match(vacio, /Ventas \$0,00 Costo \$0,00 Gastos \$0,00 Neta \$0,00/);
  assert.doesNotMatch(vacio, /Último cierre de hoy/);
});

test('the closing of a day that exactly breaks even reads $0,00, not a red -$0,00', () => {
  const ventas = [{ ts: AHORA, total: 10.1, cost: 0 }, { ts: AHORA, total: 20.2, cost: 0 }];
  const gastos = [{ ts: AHORA, monto: 30.3, tipo: 'unico', cat: 'otros' }];
  const a = texto(dibujar('Admin', admin({ ventas, gastos })));
  assert.match(a, /Neta \$0,00/);
  assert.doesNotMatch(a, /-\$0,00/);
});
