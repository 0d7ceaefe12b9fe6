// The cash drawer's screens and dialogs drawn to HTML in Node, with real records and with
// stored values of the wrong shape: none may throw or come out blank, and a closed shift's
// report says the same as its print.
process.env.TZ = 'America/New_York';

import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { cargarPantallas, MODAL_EN_LINEA } from '../../testing/pantallasEnNode.js';
import { STORE_EN_MEMORIA } from '../../testing/storesEnMemoria.js';
import { informeTurno, diferencias } from './arqueo.js';

let pantallas;
before(async () => {
  pantallas = await cargarPantallas(dirname(fileURLToPath(import.meta.url)), {
    AbrirCaja: './AbrirCaja.jsx',
    CerrarCaja: './CerrarCaja.jsx',
    MovimientoCaja: './MovimientoCaja.jsx',
    InformeTurno: './InformeTurno.jsx',
    CajaBarra: './CajaBarra.jsx',
    Cajeros: './Cajeros.jsx',
    ControlTurnos: './ControlTurnos.jsx',
    ReciboTurno: '../print/ReciboTurno.jsx',
  }, [[/\/store\/index\.js$/, STORE_EN_MEMORIA], [/kit\/Modal\.jsx$/, MODAL_EN_LINEA]]);
});
after(() => pantallas.cerrar());
const dibujar = (comp, props) => pantallas.dibujar(comp, props);
const texto = (html) => html.replace(/<[^>]+>/g, ' ').replace(/&amp;/g, '&').replace(/&quot;/g, '"').replace(/&#x27;/g, "'").replace(/\s+/g, ' ');
const nada = () => {};
const ROTOS = [null, 'abc', 42, {}, [null, 5, 'x', []]];
const AHORA = new Date(2026, 11, 15, 16, 30).getTime();
const ANA = { id: 7, nombre: 'Ana', pin: 'pbkdf2-sha256$1$x$y', activo: true };

function turnoCerrado() {
  const t = { id: AHORA - 3600000, ts: AHORA - 3600000, cajero: 7, nombre: 'Ana', fondo: { usd: 20, bs: 500 }, estado: 'abierto' };
  const ventas = [{ turno: t.id, total: 10, method: 'mixto', pagos: [{ m: 'pm', monto: 6 }, { m: 'efectivo', monto: 4 }], bcv: 92.47 }];
  const informe = informeTurno(t, { ventas });
  const contado = { usd: 23, bs: 500 };
  return { ...t, estado: 'cerrado', cierreTs: AHORA, cerradoPor: 7, contado, informe, diferencia: diferencias(contado, informe) };
}

test('every screen of the drawer draws stored values of the wrong shape', () => {
  for (const roto of ROTOS) {
    const casos = [
      ['AbrirCaja', { cajeros: roto, pinDueno: roto, onAbrir: nada }, /¿Quién atiende\?.*Dueño.*Fondo inicial/],
      ['Cajeros', { cajeros: roto, setCajeros: nada, pinDueno: roto }, /Dueño.*Nuevo cajero/],
      ['InformeTurno', { turno: roto }, /Efectivo en dólares.*Diferencia.*Efectivo en bolívares/],
      ['ReciboTurno', { ...(roto !== null && typeof roto === 'object' ? roto : {}) }, /Cierre de caja \(turno\).*Esperado/],
      ['CajaBarra', { turno: roto }, /🧑 — · caja abierta/],
      ['CerrarCaja', { turno: roto, onCerrar: nada, onImprimir: nada, onClose: nada }, /Efectivo contado.*Dólares.*Bolívares/],
      ['MovimientoCaja', { onGuardar: nada, onClose: nada }, /Entrada.*Salida.*Retiro a caja fuerte/],
      ['ControlTurnos', { activa: roto, setCfg: nada }, /Control de caja por turnos/],
    ];
    for (const [comp, props, esperado] of casos) assert.match(texto(dibujar(comp, props)), esperado, `${comp} with ${JSON.stringify(roto)}`);
  }
});

test('the count is blind: nothing expected shows before it; the report and its print agree', () => {
  const t = turnoCerrado();
  const cierre = texto(dibujar('CerrarCaja', { turno: { ...t, estado: 'abierto' }, onCerrar: nada, onImprimir: nada, onClose: nada }));
  assert.doesNotMatch(cierre, /Esperado|24,00/);
  const pantalla = texto(dibujar('InformeTurno', { turno: t }));
  const papel = texto(dibujar('ReciboTurno', t));
  for (const linea of ['Esperado $24,00', 'Contado $23,00', 'Faltante $1,00', 'Sin diferencia', 'Pago Móvil Bs 554,82 ($6,00)', 'Cajero: Ana']) {
    assert.ok(pantalla.includes(linea), `"${linea}" on screen: ${pantalla}`);
    assert.ok(papel.includes(linea), `"${linea}" on paper: ${papel}`);
  }
  // The owner chooses among the active cashiers; the inactive one stays out of the register.
  const abrir = texto(dibujar('AbrirCaja', { cajeros: [ANA, { ...ANA, id: 8, nombre: 'Luis', activo: false }], pinDueno: '', onAbrir: nada }));
  assert.match(abrir, /🧑 Dueño 🧑 Ana/);
  assert.doesNotMatch(abrir, /Luis/);
});
