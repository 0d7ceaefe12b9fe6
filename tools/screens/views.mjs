// Every view `make screens` pictures, in the order it visits them: each screen of the navigation
// and the main dialogs. A view is reached from where the one before it left the page; `ready`
// must be on the page before the picture is taken, so a view that cannot be reached fails by
// name instead of giving a picture of something else. `print` names a document printed from
// the view (once per run) and the button that prints it; `leave` closes what the view opened.
// A `question` view is a question the web view asks (window.confirm): `ready` is then that
// question's text, and the picture is taken of the screen, where GTK draws it.
import { sel } from '../../tests/e2e/lib/page.mjs';

// Products of the seeded shop (bench/lib/history.mjs): its own, well stocked, the first with photos.
const propio = (k) => 1700000000000 + k * 1000;
const tile = (id) => `${sel.tid('vender-tile')}[data-id="${id}"]`;
const linea = (id) => `${sel.tid('carrito-linea')}[data-id="${id}"]`;
// The chocolate cake of the seed catalogue: a recipe of several ingredients.
const TORTA = 1;
const fila = (id) => `${sel.tid('producto-fila')}[data-id="${id}"]`;
// The cashier the drawer's views make.
const ANA_PIN = '4826';

export const VIEWS = [
  { name: 'inicio', screen: 'home', ready: sel.screen('home'), show: (ui) => ui.open('home') },
  {
    name: 'vender-carrito-pago-dividido',
    screen: 'vender',
    ready: sel.tid('monto-1'),
    async show(ui) {
      await ui.open('vender');
      await ui.click(tile(propio(0)));
      await ui.click(tile(propio(5)));
      await ui.click(tile(propio(8)));
      // The narrow register keeps its cart in a sheet, opened from the bar at the window's foot.
      if (await ui.p.exists(sel.tid('carrito-barra'))) await ui.click(sel.tid('carrito-barra'));
      await ui.click(`${linea(propio(5))} ${sel.tid('linea-mas')}`);
      await ui.click(sel.tid('empaque'));
      await ui.click(sel.tid('dividido'));
      await ui.type(sel.tid('monto-1'), '10');
      await ui.waitFor(sel.tid('resto'));
    },
  },
  {
    name: 'vender-venta-hecha',
    screen: 'vender',
    ready: sel.tid('venta-hecha'),
    show: (ui) => ui.click(sel.tid('cobrar')),
    print: { name: 'recibo', button: sel.tid('imprimir-recibo') },
    leave: (ui) => ui.click(sel.tid('nueva-venta')),
  },
  {
    name: 'encargos',
    screen: 'encargos',
    ready: sel.tid('encargo'),
    show: (ui) => ui.open('encargos'),
    print: { name: 'nota-de-encargo', button: `${sel.tid('encargo')} ${sel.tid('encargo-imprimir')}` },
  },
  {
    name: 'encargos-nuevo',
    screen: 'encargos',
    ready: sel.tid('encargo-modal'),
    async show(ui) {
      await ui.click(sel.tid('encargo-nuevo'));
      await ui.type(sel.tid('encargo-cliente-campo'), 'María Fernanda Rojas');
      await ui.type(sel.tid('encargo-tel'), '0414-5551234');
      await ui.type(sel.tid('encargo-desc-campo'), 'Torta de cumpleaños 2 kg, temática unicornio');
      await ui.type(sel.tid('encargo-porciones'), '20');
      await ui.type(`${sel.tid('encargo-precio')} input`, '45');
      await ui.type(`${sel.tid('encargo-abono')} input`, '20');
    },
    leave: (ui) => ui.click(sel.tid('encargo-cancelar')),
  },
  { name: 'productos', screen: 'productos', ready: sel.tid('producto-fila'), show: (ui) => ui.open('productos') },
  {
    name: 'productos-receta',
    screen: 'productos',
    ready: sel.tid('receta-modal'),
    show: (ui) => ui.click(`${fila(TORTA)} ${sel.tid('producto-editar')}`),
    leave: (ui) => ui.click(sel.tid('receta-cancelar')),
  },
  {
    name: 'productos-produccion',
    screen: 'productos',
    ready: sel.tid('producir-modal'),
    async show(ui) {
      await ui.click(`${fila(TORTA)} ${sel.tid('producto-producir')}`);
      await ui.waitFor(sel.tid('producir-modal'));
      await ui.click(sel.tid('producir-mas'));
    },
    leave: (ui) => ui.click(sel.tid('producir-cancelar')),
  },
  {
    name: 'productos-menu',
    screen: 'productos',
    ready: sel.tid('menu-builder'),
    show: (ui) => ui.click(sel.tid('menu-generar')),
    // Printing closes the builder; without a print it is closed by hand.
    print: { name: 'menu', button: sel.tid('menu-imprimir') },
    leave: (ui) => ui.closeDialog(),
  },
  { name: 'ingredientes', screen: 'ingredientes', ready: sel.tid('ing-fila'), show: (ui) => ui.open('ingredientes') },
  { name: 'gastos', screen: 'gastos', ready: sel.screen('gastos'), show: (ui) => ui.open('gastos') },
  {
    name: 'balance',
    screen: 'balance',
    ready: sel.tid('mas-vendidos'),
    show: (ui) => ui.open('balance'),
    print: { name: 'balance', button: sel.tid('balance-imprimir') },
  },
  { name: 'reportes', screen: 'reportes', ready: sel.screen('reportes'), show: (ui) => ui.open('reportes') },
  { name: 'administrador', screen: 'admin', ready: sel.screen('admin'), show: (ui) => ui.open('admin') },
  {
    name: 'administrador-cierre',
    screen: 'admin',
    ready: sel.tid('cierre-modal'),
    show: (ui) => ui.click(sel.tid('hacer-cierre')),
    print: { name: 'cierre', button: sel.tid('cierre-imprimir') },
    leave: (ui) => ui.click(sel.tid('cierre-listo')),
  },
  {
    name: 'administrador-importar',
    screen: 'admin',
    question: true,
    ready: 'Esto reemplaza los datos actuales por los del respaldo',
    async show(ui) {
      const exported = await ui.download(sel.tid('respaldo-descargar'));
      await ui.choose(sel.tid('respaldo-archivo'), exported);
    },
    leave: (ui) => ui.answer(false),
  },
  // The cash drawer: a cashier and the switch, a shift opened, a sale in bolívar cash, cash taken
  // out, the drawer counted blind and its report, then the owner's list of shifts.
  {
    name: 'administrador-cajeros',
    screen: 'admin',
    ready: sel.tid('cajero-fila'),
    async show(ui) {
      await ui.open('admin');
      await ui.type(sel.tid('cajero-nombre'), 'Ana');
      await ui.type(sel.tid('cajero-pin'), ANA_PIN);
      await ui.type(sel.tid('cajero-pin2'), ANA_PIN);
      await ui.click(sel.tid('cajero-guardar'));
      await ui.waitFor(sel.tid('cajero-fila'));
      await ui.click(sel.tid('turnos-switch'));
      await ui.answer(true);
      await ui.waitFor(`${sel.tid('turnos-switch')}[aria-checked="true"]`);
      await ui.scrollTo('[data-seccion="cajeros"]');
    },
  },
  {
    name: 'vender-abrir-caja',
    screen: 'vender',
    ready: sel.tid('abrir-caja-pantalla'),
    async show(ui) {
      await ui.open('vender');
      await ui.click(`${sel.tid('abrir-cajero')}:not([data-id="dueno"])`);
      await ui.type(sel.tid('abrir-pin'), ANA_PIN);
      await ui.type(sel.tid('fondo-usd'), '20');
      await ui.type(sel.tid('fondo-bs'), '500');
    },
    async leave(ui) {
      await ui.click(sel.tid('abrir-caja'));
      await ui.waitFor(sel.tid('vender-tile'));
    },
  },
  {
    name: 'vender-efectivo-bs',
    screen: 'vender',
    ready: sel.tid('vuelto'),
    async show(ui) {
      await ui.click(tile(propio(0)));
      await ui.click(tile(propio(5)));
      if (await ui.p.exists(sel.tid('carrito-barra'))) await ui.click(sel.tid('carrito-barra'));
      await ui.click(`${sel.tid('metodo-1')} [data-pay="efectivoBs"]`);
      await ui.type(sel.tid('recibido'), '1000');
      await ui.waitFor(sel.tid('vuelto'));
    },
    async leave(ui) {
      await ui.click(sel.tid('cobrar'));
      await ui.waitFor(sel.tid('venta-hecha'));
      await ui.click(sel.tid('nueva-venta'));
      await ui.waitFor(sel.tid('vender-tile'));
    },
  },
  {
    name: 'caja-salida',
    screen: 'vender',
    ready: sel.tid('movimiento-caja'),
    async show(ui) {
      await ui.click(sel.tid('caja-movimiento'));
      await ui.type(sel.tid('mov-monto'), '5');
    },
    leave: (ui) => ui.click(sel.tid('mov-guardar')),
  },
  {
    name: 'caja-cerrar',
    screen: 'vender',
    ready: sel.tid('cerrar-caja'),
    async show(ui) {
      await ui.click(sel.tid('caja-cerrar'));
      await ui.type(sel.tid('contado-usd'), '14');
      await ui.type(sel.tid('contado-bs'), '500');
    },
  },
  {
    name: 'caja-turno-cerrado',
    screen: 'vender',
    ready: sel.tid('informe-turno'),
    show: (ui) => ui.click(sel.tid('cerrar-contar')),
    print: { name: 'turno', button: sel.tid('imprimir-turno') },
    leave: (ui) => ui.click(sel.tid('turno-listo')),
  },
  {
    name: 'administrador-turnos',
    screen: 'admin',
    ready: `[data-seccion="turnos"] ${sel.tid('informe-turno')}`,
    async show(ui) {
      await ui.open('admin');
      await ui.click(sel.tid('turno-ver'));
      await ui.scrollTo('[data-seccion="turnos"]');
    },
  },
];

export const LAYOUTS = [
  { name: 'ancho', width: 1280, height: 800 },
  // Below 860 pixels the page takes its narrow layout; a phone-like window.
  { name: 'angosto', width: 420, height: 860 },
];

export const THEMES = [
  { name: 'oscuro', value: 'dark' },
  { name: 'claro', value: 'light' },
];

/** The picture's file name (no extension) of a view in a layout and theme. */
export const pictureName = (view, layout, theme) => `${view.name}-${layout.name}-${theme.name}`;
