// The root of the page: owns every shared list and setting, shows one screen at a time,
// gates the owner-only screens, picks theme and layout, and prints through the print area.
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { usePersist, store, whenSaved, desdeEnMemoria, useEstadoRegistros } from '../store/index.js';
import { historiaDe } from '../store/ventana.js';
import { PRODUCTOS_INIT, INGREDIENTES_INIT } from '../catalogue/seed.js';
import { TAXCFG_DEFAULT, PERFIL_DEFAULT, EMPAQUE_DEFAULT, leerPerfil } from '../settings/defaults.js';
import { BCV, fijarBCV } from '../rate/bcv.js';
import { leerPinInicial, migrarPin, guardarPin } from '../pin/pinStore.js';
import { NAV, navItem } from './nav.js';
import { SCREENS } from './screens.jsx';
import { Gate } from './Gate.jsx';
import { LimiteDeFallo } from './LimiteDeFallo.jsx';
import { avisoDePantalla } from './avisos.jsx';
import { WideLayout, NarrowLayout } from './Layouts.jsx';
import { createPrintPipeline } from './printPipeline.js';
import { datosRecibo, datosEncargo, datosConNegocio } from './printData.js';
import { ReciboVenta } from '../print/ReciboVenta.jsx';
import { ReciboEncargo } from '../print/ReciboEncargo.jsx';
import { ReciboBalance } from '../print/ReciboBalance.jsx';
import { ReciboCierre } from '../print/ReciboCierre.jsx';
import { ReciboTurno } from '../print/ReciboTurno.jsx';
import { useCaja } from '../caja/useCaja.js';
import { cambiarPinDueno } from '../caja/cajeros.js';
import { pinCoincide } from '../pin/pinDigest.js';
import { CajaBarra } from '../caja/CajaBarra.jsx';
import { CerrarCaja } from '../caja/CerrarCaja.jsx';
import { MovimientoCaja } from '../caja/MovimientoCaja.jsx';

const NARROW_BELOW = 860;
const esAngosta = () => window.innerWidth < NARROW_BELOW;

function useIsMobile() {
  const [isMobile, setIsMobile] = useState(esAngosta);
  useEffect(() => {
    const medir = () => setIsMobile(esAngosta());
    window.addEventListener('resize', medir);
    return () => window.removeEventListener('resize', medir);
  }, []);
  return isMobile;
}

function useTheme() {
  const [theme, setTheme] = usePersist('dulce_theme', 'dark');
  // Before the frame is drawn: a light theme never shows one dark frame first.
  useLayoutEffect(() => {
    document.documentElement.setAttribute('data-theme', String(theme));
  }, [theme]);
  return [theme, setTheme];
}

/** The PIN in force; a plain stored PIN is replaced by its digest once, at start. */
function usePin() {
  const [pin, setPin] = useState(leerPinInicial);
  useEffect(() => {
    const inicial = pin;
    Promise.resolve()
      .then(() => migrarPin(inicial))
      // A PIN chosen while the migration ran wins over the migrated one.
      .then((migrado) => setPin((actual) => (actual === inicial ? migrado : actual)))
      .catch(() => {});
  }, []);
  const cambiarPin = (nuevo) =>
    guardarPin(nuevo).then((digesto) => {
      setPin(digesto);
      return digesto;
    });
  return [pin, cambiarPin];
}

function usePrint() {
  const [printNode, setPrintNode] = useState(null);
  const pipeline = useRef(null);
  if (!pipeline.current) {
    pipeline.current = createPrintPipeline({
      win: window,
      setTimeout: (fn, ms) => window.setTimeout(fn, ms),
      clearTimeout: (id) => window.clearTimeout(id),
      // Wrapped so that content is never taken for a state updater.
      setNode: (node) => setPrintNode(() => node),
    });
  }
  useEffect(() => () => pipeline.current.cancelar(), []);
  return [printNode, pipeline.current.imprimir];
}

export function App() {
  const [theme, setTheme] = useTheme();
  const [productos, setProductos] = usePersist('dulce_productos', PRODUCTOS_INIT);
  const [ings, setIngs] = usePersist('dulce_ings', INGREDIENTES_INIT);
  const [encargos, setEncargos] = usePersist('dulce_encargos', []);
  const [ventas, setVentas] = usePersist('dulce_ventas', []);
  const [gastos, setGastos] = usePersist('dulce_gastos', []);
  const [devoluciones, setDevoluciones] = usePersist('dulce_devoluciones', []);
  const [taxCfg, setTaxCfg] = usePersist('dulce_taxcfg', TAXCFG_DEFAULT);
  const [perfil, setPerfil] = usePersist('dulce_perfil', PERFIL_DEFAULT);
  const [empaqueCfg, setEmpaqueCfg] = usePersist('dulce_empaque', EMPAQUE_DEFAULT);

  const [screen, setScreen] = useState('home');
  const [unlocked, setUnlocked] = useState(false);
  const [menuOpen, setMenuOpen] = useState(false);
  const [bcv, setBcv] = useState(BCV);
  const [pin, guardarPinDueno] = usePin();
  const isMobile = useIsMobile();
  const [printNode, imprimir] = usePrint();
  const caja = useCaja();
  // A cashier's PIN never becomes the owner's: it would open the owner's screens.
  const cambiarPin = cambiarPinDueno(guardarPinDueno, caja.cajeros, pinCoincide);
  // The drawer's dialogs: closing (or changing cashier), and cash in or out.
  const [cierreCaja, setCierreCaja] = useState(null); // null | { cambiar, turno }
  const [movCaja, setMovCaja] = useState(false);
  // After "Cambiar cajero", the next shift's float starts at what was counted.
  const [fondoSiguiente, setFondoSiguiente] = useState(null);
  // The months before this one may still be coming in: the screens that reach back say so.
  const estadoRegistros = useEstadoRegistros();
  const desdePagina = desdeEnMemoria();
  const historia = historiaDe(estadoRegistros, desdePagina, Date.now());

  const go = (id) => {
    setScreen(id);
    setMenuOpen(false);
  };
  const irVender = () => go('vender');
  const bloquear = () => {
    setUnlocked(false);
    setScreen('home');
  };
  const updateBcv = (n) => {
    fijarBCV(n);
    setBcv(n);
    store.set('dulce_bcv', n);
  };

  const imprimirRecibo = (venta) => imprimir(<ReciboVenta {...datosRecibo(venta, perfil, bcv)} />);
  const imprimirEncargo = (encargo) =>
    imprimir(<ReciboEncargo {...datosEncargo(encargo, perfil, bcv)} />);
  const imprimirBalance = (balance) => imprimir(<ReciboBalance {...datosConNegocio(balance, perfil)} />);
  const imprimirCierre = (cierre) => imprimir(<ReciboCierre {...datosConNegocio(cierre, perfil)} />);
  const imprimirTurno = (turno) => imprimir(<ReciboTurno {...datosConNegocio(turno, perfil)} />);

  // What the screens reach the drawer through.
  const cajaEntrada = {
    ...caja,
    fondoSiguiente,
    abrir: (datos) => {
      setFondoSiguiente(null);
      return caja.abrir(datos);
    },
  };
  const barraCaja = caja.abierto ? (
    <CajaBarra turno={caja.abierto} angosto={isMobile} onMovimiento={() => setMovCaja(true)}
      onCambiar={() => setCierreCaja({ cambiar: true, turno: caja.abierto })}
      onCerrar={() => setCierreCaja({ cambiar: false, turno: caja.abierto })} />
  ) : null;

  const { nombre, codigoPais } = leerPerfil(perfil);

  // What each screen receives.
  const entradas = {
    home: { go, irVender, productos, ings, encargos, ventas, gastos, unlocked, bcv, tiendaNombre: nombre, codigoPais },
    vender: {
      productos, setProductos, ventas, setVentas, ings, taxCfg, empaqueCfg, bcv, imprimirRecibo, guardado: whenSaved, caja: cajaEntrada,
      pin, setDevoluciones,
    },
    encargos: {
      encargos, setEncargos, productos, ings, setIngs, ventas, setVentas, bcv, imprimirEncargo, unlocked, imprimirRecibo, taxCfg,
      setDevoluciones, firma: caja.firma,
    },
    productos: { productos, setProductos, ings, setIngs, bcv, perfil, imprimir },
    ingredientes: { ings, setIngs, setGastos },
    gastos: { gastos, setGastos, bcv, firma: caja.firma },
    balance: {
      ventas, setVentas, gastos, productos, setProductos, devoluciones, setDevoluciones, imprimirBalance, imprimirRecibo, taxCfg,
      setEncargos, leerRango: (key, opciones) => store.range(key, opciones), desdePagina, cajeros: caja.cajeros, firma: caja.firma,
    },
    reportes: { ventas, gastos, encargos, productos, bcv, historia, cajeros: caja.cajeros },
    admin: {
      perfil, setPerfil, taxCfg, setTaxCfg, bcv, onBcv: updateBcv, ventas, gastos, productos,
      setProductos, devoluciones, empaqueCfg, setEmpaqueCfg, pin, cambiarPin, onLock: bloquear,
      imprimirCierre, desdePagina, historia, caja, imprimirTurno, leerRango: (key, opciones) => store.range(key, opciones),
    },
  };
  entradas.home.cajeros = caja.cajeros;
  entradas.home.cajaActiva = caja.activa;

  const item = navItem(screen) ?? NAV[0];
  const Screen = SCREENS[item.id];
  // A screen that fails to draw is replaced by a message; the sidebar and the other screens
  // go on, and choosing another screen starts with a fresh boundary.
  const pantalla =
    item.ownerOnly && !unlocked ? (
      <Gate
        key={item.id}
        titulo={item.label}
        pin={pin}
        cambiarPin={cambiarPin}
        onUnlock={() => setUnlocked(true)}
      />
    ) : (
      <Screen key={item.id} {...entradas[item.id]} />
    );
  const contenido = (
    <LimiteDeFallo key={item.id} donde={item.label} aviso={avisoDePantalla(go)}>
      {pantalla}
    </LimiteDeFallo>
  );

  const nav = { screen: item.id, unlocked, go, theme, setTheme, bcv, nombre, caja: barraCaja };
  const printRoot = document.getElementById('print-root');

  return (
    <>
      {isMobile ? (
        <NarrowLayout nav={nav} menuOpen={menuOpen} setMenuOpen={setMenuOpen}>
          {contenido}
        </NarrowLayout>
      ) : (
        <WideLayout nav={nav}>{contenido}</WideLayout>
      )}
      {cierreCaja ? (
        // Holds the shift it was opened on: once closed, its report stays until "Listo".
        <CerrarCaja key={cierreCaja.turno.id} turno={cierreCaja.turno} cambiar={cierreCaja.cambiar} onImprimir={imprimirTurno}
          onCerrar={(contado) => caja.cerrar(cierreCaja.turno, contado, { ventas, devoluciones, gastos })}
          onClose={() => setCierreCaja(null)}
          onSiguiente={(contado) => {
            setFondoSiguiente(contado);
            setCierreCaja(null);
            go('vender');
          }} />
      ) : null}
      {movCaja && caja.abierto ? (
        <MovimientoCaja onClose={() => setMovCaja(false)} onGuardar={(m) => {
          caja.mover(m);
          setMovCaja(false);
        }} />
      ) : null}
      {printNode && printRoot && createPortal(printNode, printRoot)}
    </>
  );
}

export default App;
