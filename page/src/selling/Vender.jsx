// The sales register: the shop window and the cart; charging lowers the window stock, puts
// one sale at the front of the sales list and shows the confirmation. The sales history is
// never read here: a sale only prepends its record.
import { useEffect, useState } from 'react';
import { H } from '../kit/H.jsx';
import { leerIngs, leerProductos, numero } from '../catalogue/leer.js';
import { Vitrina } from './Vitrina.jsx';
import { Carrito } from './Carrito.jsx';
import { Cobro } from './Cobro.jsx';
import { Confirmacion } from './Confirmacion.jsx';
import { agregar, cambiarQty, quitarLinea } from './carrito.js';
import { calcTotales, DESC_DOLAR, divisionValida, leerEmpaque } from './totales.js';
import { anteponerVenta, bajarVitrina, crearVenta, datosImpresion } from './venta.js';
import { METODO_1, METODO_2, ORIGENES } from './pay.js';
import { TODAS } from './vitrina.js';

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
};
const TRAS_VENTA = { descValor: '', conEmpaque: false, dividido: false, monto1: '' };

/**
 * `guardado` resolves once every change made so far has reached the records: the
 * confirmation waits for it, so a sale the cashier saw confirmed survives a crash.
 */
export function Vender({
  productos, setProductos, setVentas, ings, taxCfg, empaqueCfg, bcv, imprimirRecibo, guardado = () => Promise.resolve(true),
}) {
  const lista = leerProductos(productos);
  const tasa = numero(bcv);
  const empaque = leerEmpaque(empaqueCfg);
  const [busca, setBusca] = useState('');
  const [chip, setChip] = useState(TODAS);
  const [cart, setCart] = useState([]);
  const [cobro, setCobro] = useState(COBRO_INICIAL);
  const [hecha, setHecha] = useState(null);
  const [porConfirmar, setPorConfirmar] = useState(null);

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

  const cambiar = (cambios) => setCobro((c) => ({ ...c, ...cambios }));
  const t = calcTotales({ cart, ...cobro, taxCfg, empaqueCfg });

  const cobrar = () => {
    if (cart.length === 0 || porConfirmar) return;
    if (cobro.dividido && !divisionValida(t)) return;
    const venta = crearVenta({ cart, t, dividido: cobro.dividido, metodo1: cobro.metodo1, metodo2: cobro.metodo2,
      origen: cobro.origen, bcv: tasa, ahora: Date.now() });
    setProductos(bajarVitrina(cart));
    setVentas(anteponerVenta(venta));
    setPorConfirmar(venta);
    setCart([]);
    cambiar(TRAS_VENTA);
  };

  return (
    <div data-screen="vender" style={{ animation: 'fadeUp .4s ease' }}>
      {hecha ? (
        <Confirmacion venta={hecha} bcv={tasa} onImprimir={() => imprimirRecibo(datosImpresion(hecha, taxCfg))}
          onNueva={() => setHecha(null)} />
      ) : null}
      {/* Hidden, not taken down, while the confirmation shows: the next sale finds the shop
          window as it was, without drawing every tile and decoding every photo again. */}
      <div hidden={hecha !== null} data-testid="registro">
        <H title="Vender" sub={SUB} />
        <div className="vender-grid">
          <Vitrina productos={lista} cart={cart} bcv={tasa} busca={busca} setBusca={setBusca} chip={chip} setChip={setChip}
            onTocar={(p) => setCart((c) => agregar(c, p, leerIngs(ings)))} />
          <Carrito cart={cart} unidades={t.unidades} onMas={(id) => setCart((c) => cambiarQty(c, id, +1))}
            onMenos={(id) => setCart((c) => cambiarQty(c, id, -1))} onQuitar={(id) => setCart((c) => quitarLinea(c, id))}>
            <Cobro t={t} cobro={cobro} cambiar={cambiar} empaque={empaque} bcv={tasa} onCobrar={cobrar} />
          </Carrito>
        </div>
      </div>
    </div>
  );
}
