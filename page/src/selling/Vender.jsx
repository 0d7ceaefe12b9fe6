// The sales register: the shop window and the cart; charging lowers the window stock, puts
// one sale at the front of the sales list and shows the confirmation. The sales history is
// never read here: a sale only prepends its record.
import { useEffect, useRef, useState } from 'react';
import { H } from '../kit/H.jsx';
import { numero } from '../readers/leer.js';
import { leerIngs, leerProductos } from '../catalogue/leer.js';
import { Vitrina } from './Vitrina.jsx';
import { Carrito } from './Carrito.jsx';
import { Cobro, CobroPie } from './Cobro.jsx';
import { Confirmacion } from './Confirmacion.jsx';
import { agregar, cambiarQty, fijarQty, quitarLinea } from './carrito.js';
import { calcTotales, DESC_DOLAR, divisionValida, leerEmpaque } from './totales.js';
import { anteponerVenta, bajarVitrina, crearVenta, datosImpresion, ventaActual } from './venta.js';
import { METODO_1, METODO_2, USD, monedaDe } from '../pay/pay.js';
import { ORIGENES } from './origenes.js';
import { filtrarProductos, TODAS } from './vitrina.js';
import { calcVuelto, camposEfectivo, metodoEntregado, montoEnEfectivo, recibidoEn } from './vuelto.js';
import { devolver } from './devolucion.js';
import { DevolucionCaja } from './DevolucionCaja.jsx';
import { AbrirCaja } from '../caja/AbrirCaja.jsx';
import { DUENO } from '../caja/cajeros.js';
import { CONFIRMACION, REGISTRO } from './atajos.js';
import { useAtajos } from './useAtajos.js';
import { useVentaEnCurso } from './useVentaEnCurso.js';
import { useAlturaLibre, useAngosto } from './useAlturaLibre.js';
import { confirmar } from '../kit/dialogo.jsx';
import { fmt, usd } from '../kit/format.js';

const SUB = 'Vende los dulces listos de la vitrina. El stock se descuenta solo. (Las tortas por pedido van en 🎂 Encargos.)';

// The choices of the charge section; those marked * are cleared by each sale.
const COBRO_INICIAL = {
  origen: ORIGENES[0],
  descModo: DESC_DOLAR,
  descValor: '', // *
  conEmpaque: false, // *
  dividido: false, // *
  monto1: '', // *
  metodo1: METODO_1,
  metodo2: METODO_2,
  recibido: '', // * the cash handed over, a help for the change
  recibidoMoneda: null, // * the currency it was typed in (null: dollars)
  vueltoEn: null, // * the currency the change is given in; null: that of the cash handed over
};
// The narrow layout's bar at the window's foot and the sheet it opens.
const barra = {
  position: 'fixed', left: 12, right: 12, bottom: 12, zIndex: 45, padding: '14px 18px', borderRadius: 14, border: 'none',
  background: 'linear-gradient(135deg, #E8749B, #F2A6C0)', color: '#0B1018', fontFamily: 'var(--font-title)', fontWeight: 800,
  fontSize: 17, boxShadow: 'var(--sh2)', cursor: 'pointer',
};
const hoja = { position: 'fixed', inset: 0, zIndex: 55, padding: 10, background: 'rgba(0,0,0,.55)' };

const TRAS_VENTA = { descValor: '', conEmpaque: false, dividido: false, monto1: '', recibido: '', recibidoMoneda: null, vueltoEn: null };

// Without the cash drawer (shifts off): no shift asked, every sale the owner's.
const SIN_CAJA = Object.freeze({ activa: false, abierto: null, cajeros: [], firma: () => ({ cajero: DUENO }) });

/**
 * `guardado` resolves once every change made so far has reached the records: the
 * confirmation waits for it, so a sale the cashier saw confirmed survives a crash.
 */
export function Vender({
  productos, setProductos, ventas, setVentas, ings, taxCfg, empaqueCfg, bcv, imprimirRecibo, guardado = () => Promise.resolve(true),
  caja = SIN_CAJA, pin = null, setDevoluciones = () => {},
}) {
  const lista = leerProductos(productos);
  const tasa = numero(bcv);
  const empaque = leerEmpaque(empaqueCfg);
  const [busca, setBusca] = useState('');
  const [chip, setChip] = useState(TODAS);
  // Kept while the cashier visits another screen: only a sale or "Vaciar carrito" clears them.
  const [cart, setCart, cobro, setCobro] = useVentaEnCurso([], COBRO_INICIAL);
  const [hecha, setHecha] = useState(null);
  const [porConfirmar, setPorConfirmar] = useState(null);
  const [devolviendo, setDevolviendo] = useState(false);
  const buscarRef = useRef(null);
  const [enfocarBuscar, setEnfocarBuscar] = useState(false);
  // Narrow windows: the cart is a sheet opened from the bar at the foot of the window.
  const angosto = useAngosto();
  const [hojaAbierta, setHojaAbierta] = useState(false);
  const columna = useRef(null);
  const alto = useAlturaLibre(columna, !angosto && !hecha);

  // The lists write themselves in the shell's effects, which run after this one: wait a
  // turn, then for the records. Refused writes still end in the confirmation: the sale is
  // in memory and in the backup the storage-full alarm wrote.
  useEffect(() => {
    if (!porConfirmar) return undefined;
    let vigente = true;
    Promise.resolve()
      .then(() => guardado())
      .catch(() => false)
      .then(() => {
        if (!vigente) return;
        setHecha(porConfirmar);
        setPorConfirmar(null);
      });
    return () => {
      vigente = false;
    };
  }, [porConfirmar]);

  // Back from the confirmation by keyboard, the search is ready for the next product.
  useEffect(() => {
    if (!enfocarBuscar || hecha) return;
    setEnfocarBuscar(false);
    buscarRef.current?.focus();
  }, [enfocarBuscar, hecha]);

  const cambiar = (cambios) => setCobro((c) => ({ ...c, ...cambios }));
  const t = calcTotales({ cart, ...cobro, taxCfg, empaqueCfg });
  const entregado = metodoEntregado(cobro);
  const moneda = entregado ? monedaDe(entregado) : USD;
  const efectivo = entregado
    ? calcVuelto(recibidoEn(cobro, moneda), montoEnEfectivo(t, cobro), tasa, { moneda, vueltoEn: cobro.vueltoEn ?? moneda })
    : null;
  const puedeCobrar = cart.length > 0 && !porConfirmar && (!cobro.dividido || divisionValida(t));

  const cobrar = () => {
    if (!puedeCobrar) return false;
    const venta = crearVenta({ cart, t, dividido: cobro.dividido, metodo1: cobro.metodo1, metodo2: cobro.metodo2,
      origen: cobro.origen, bcv: tasa, ahora: Date.now(), efectivo: camposEfectivo(efectivo), firma: caja.firma() });
    setProductos(bajarVitrina(cart));
    setVentas(anteponerVenta(venta));
    setPorConfirmar(venta);
    setHojaAbierta(false);
    setCart([]);
    cambiar(TRAS_VENTA);
    return true;
  };

  const vaciar = async () => {
    if (cart.length > 0 && !(await confirmar({ titulo: 'Vaciar carrito', texto: '¿Quitar todos los productos del carrito?',
      verbo: 'Vaciar', peligro: true }))) return;
    setCart([]);
    cambiar(TRAS_VENTA);
  };

  const tocar = (p) => setCart((c) => agregar(c, p, leerIngs(ings)));
  // The sale as stored: with the number the records gave it once it has come.
  const actual = hecha ? ventaActual(ventas, hecha) : null;
  const imprimirHecha = () => imprimirRecibo(datosImpresion(actual, taxCfg));

  // A return the owner's PIN allowed at the register: in this shift, by its cashier.
  const devolverEnCaja = (v) => {
    const cambios = devolver(v, Date.now(), { ...caja.firma(), autoriza: DUENO });
    setProductos(cambios.productos);
    setVentas(cambios.ventas);
    setDevoluciones(cambios.devoluciones);
  };

  useAtajos(hecha ? CONFIRMACION : REGISTRO, buscarRef, {
    buscar: () => {
      buscarRef.current?.focus();
      buscarRef.current?.select();
    },
    // Enter in the search: the product, when exactly one tile matches and it has a unit left.
    agregar: () => {
      const vistos = filtrarProductos(lista, chip, busca);
      if (vistos.length !== 1) return false;
      const nuevo = agregar(cart, vistos[0], leerIngs(ings));
      if (nuevo === cart) return false;
      setCart(nuevo);
      setBusca('');
      return true;
    },
    cobrar,
    limpiar: () => {
      if (busca === '') return false;
      setBusca('');
      return true;
    },
    nueva: () => {
      setHecha(null);
      setEnfocarBuscar(true);
    },
    imprimir: imprimirHecha,
  });

  const carrito = (altura, onCerrar) => (
    <Carrito cart={cart} unidades={t.unidades} onMas={(id) => setCart((c) => cambiarQty(c, id, +1))}
      onMenos={(id) => setCart((c) => cambiarQty(c, id, -1))} onQuitar={(id) => setCart((c) => quitarLinea(c, id))}
      onFijar={(id, qty) => setCart((c) => fijarQty(c, id, qty))} onVaciar={vaciar} onCerrar={onCerrar} alto={altura}
      style={onCerrar ? { height: '100%' } : undefined}
      pie={<CobroPie t={t} bcv={tasa} puedeCobrar={puedeCobrar} onCobrar={cobrar} />}>
      <Cobro t={t} cobro={cobro} cambiar={cambiar} empaque={empaque} efectivo={efectivo} bcv={tasa} />
    </Carrito>
  );

  // With shifts on, the register opens only with a shift: first "Abrir caja".
  if (caja.activa && !caja.abierto && !hecha) {
    return (
      <div data-screen="vender">
        <AbrirCaja cajeros={caja.cajeros} pinDueno={pin} fondo={caja.fondoSiguiente ?? null} onAbrir={caja.abrir} />
      </div>
    );
  }

  return (
    <div data-screen="vender" style={{ animation: 'fadeUp .4s ease' }}>
      {hecha ? (
        <Confirmacion venta={actual} bcv={tasa} onImprimir={imprimirHecha} onNueva={() => setHecha(null)} />
      ) : null}
      {/* Hidden, not taken down, while the confirmation shows: the next sale finds the shop
          window as it was, without drawing every tile and decoding every photo again. */}
      <div hidden={hecha !== null} data-testid="registro">
        <H title="Vender" sub={SUB} />
        <div className="vender-grid">
          <Vitrina productos={lista} cart={cart} bcv={tasa} busca={busca} setBusca={setBusca} chip={chip} setChip={setChip}
            onTocar={tocar} buscarRef={buscarRef}
            accion={(
              <button type="button" className="btn-secondary" data-testid="vender-devolucion" title="Devolver una venta de hoy (con la clave del dueño)"
                style={{ flexShrink: 0, whiteSpace: 'nowrap' }} onClick={() => setDevolviendo(true)}>
                ↩ Devolución
              </button>
            )} />
          {angosto ? null : (
            <div ref={columna} style={{ position: 'sticky', top: 18 }}>{carrito(alto, null)}</div>
          )}
        </div>
        {angosto ? (
          <>
            <div style={{ height: 72 }} />
            <button type="button" data-testid="carrito-barra" onClick={() => setHojaAbierta(true)} style={barra}>
              {`🧾 ${t.unidades} · ${usd(t.total)}`}
            </button>
            {hojaAbierta ? (
              <div data-testid="carrito-hoja" style={hoja}>
                {carrito(null, () => setHojaAbierta(false))}
              </div>
            ) : null}
          </>
        ) : null}
      </div>
      {devolviendo ? (
        <DevolucionCaja ventas={ventas} pin={pin} onDevolver={devolverEnCaja} onClose={() => setDevolviendo(false)} />
      ) : null}
    </div>
  );
}
