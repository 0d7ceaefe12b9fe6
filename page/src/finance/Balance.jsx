// The balance of today or this month: what was sold, what it cost, what was spent and what is
// left; the best sellers, the takings by method, every sale of the period, its print, and returns.
import { tono } from '../kit/tonos.js';
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { H } from '../kit/H.jsx';
import { Card } from '../kit/Card.jsx';
import { fmt, fmtCant, alCentavo, usd } from '../kit/format.js';
import { metodoPAY } from '../pay/pay.js';
import { montoDeMetodo } from '../pay/montos.js';
import { DUENO, nombreCajero, leerCajeros } from '../caja/cajeros.js';
import { devuelta, numero } from '../readers/leer.js';
import {
  PERIODOS, limitesPeriodo, unidadPeriodo, campoDeDia, tramoAntiguo, leerTramo, balanceDe, datosBalance, preguntaDevolver,
} from './balance.js';
import { devolver } from '../selling/devolucion.js';
import { inicioVentana } from '../store/ventana.js';
import { campoLista, inp } from '../kit/fieldStyles.js';
import { VentasPeriodo } from './VentasPeriodo.jsx';
import { filtrarVentas } from './buscarVenta.js';
import { marcarAbonoDevuelto } from '../orders/encargos.js';
import { datosReimpresion } from '../selling/venta.js';
import { recordar } from '../kit/recordar.js';
import { AMBAR, VERDE, ROJO, eleccion, filaEncabezado, tituloTarjeta, vacio } from './estilos.js';
import { confirmar } from '../kit/dialogo.jsx';

const tarjeta = { padding: 18 };

// Today's and this month's figures outlive a visit: the next one, with no change, is free.
const balanceVisto = recordar(balanceDe);

function Cifra({ label, valor, color, testid }) {
  return (
    <Card data-testid={testid} style={{ padding: '14px 16px' }}>
      <div style={{ color: 'var(--text3)', fontSize: 12.5, fontWeight: 600 }}>{label}</div>
      <div data-testid="cifra-valor" style={{ fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 24, marginTop: 4, color: tono(color) ?? 'var(--text)' }}>
        {valor}
      </div>
    </Card>
  );
}

function MasVendidos({ filas }) {
  return (
    <Card data-testid="mas-vendidos" style={tarjeta}>
      <h2 style={{ ...tituloTarjeta, marginBottom: 10 }}>🏆 Más vendidos</h2>
      {filas.length === 0 ? <div style={vacio}>Sin ventas en este período.</div> : null}
      {filas.map((f, i) => (
        <div key={f.clave} data-testid="mas-vendido" style={{ display: 'flex', alignItems: 'center', gap: 10, padding: '7px 0' }}>
          <span style={{ width: 18, fontWeight: 800, color: i === 0 ? 'var(--accent)' : 'var(--text3)' }}>{i + 1}</span>
          <span style={{ fontSize: 18 }}>{f.emoji}</span>
          <span style={{ flex: 1, minWidth: 0, overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }}>{f.name}</span>
          <span style={{ color: 'var(--text3)', fontSize: 12.5 }}>{`${fmtCant(f.qty)} und`}</span>
          <b>{`${usd(f.revenue)}`}</b>
        </div>
      ))}
      {filas.length ? <div style={{ color: 'var(--text3)', fontSize: 12, marginTop: 8 }}>Úsalo para saber qué reponer primero.</div> : null}
    </Card>
  );
}

function PorMetodo({ filas, count, unidades }) {
  return (
    <Card data-testid="por-metodo" style={tarjeta}>
      <h2 style={{ ...tituloTarjeta, marginBottom: 10 }}>💳 Por forma de pago</h2>
      {filas.length === 0 ? <div style={vacio}>Sin ventas en este período.</div> : null}
      {filas.map((f) => (
        <div key={f.m} data-testid="metodo-fila" style={{ display: 'flex', alignItems: 'center', gap: 10, padding: '7px 0' }}>
          <span style={{ fontSize: 17 }}>{metodoPAY(f.m)?.icon ?? '💸'}</span>
          <span style={{ flex: 1 }}>{f.name}</span>
          <b>{montoDeMetodo(f.m, f.monto, f.bs ?? null)}</b>
        </div>
      ))}
      <div data-testid="por-metodo-conteo" style={{ color: 'var(--text3)', fontSize: 12.5, marginTop: 8 }}>
        {`${fmtCant(count)} venta(s) · ${fmtCant(unidades)} unidad(es)`}
      </div>
    </Card>
  );
}

const SIN_LISTA = Object.freeze([]);
// Without the shell's range read there is nothing older than what the page holds.
const SIN_ARCHIVO = async () => ({ items: [], siguiente: null });
const dePagina = (lista, inicio) => (Array.isArray(lista) ? lista.filter((x) => !(numero(x?.ts) < inicio)) : SIN_LISTA);

/**
 * The sales and expenses of the part of a period older than the page's window, read from the
 * host's records: { estado: 'nada' | 'cargando' | 'listo' | 'error', ventas, gastos }.
 */
function useTramoAntiguo(tramo, leerRango) {
  const clave = tramo ? `${tramo.desde}-${tramo.hasta}` : '';
  const [leido, setLeido] = useState({ clave: '', estado: 'nada', ventas: SIN_LISTA, gastos: SIN_LISTA });
  useEffect(() => {
    if (!tramo) return undefined;
    let vigente = true;
    Promise.all([leerTramo(leerRango, 'dulce_ventas', tramo), leerTramo(leerRango, 'dulce_gastos', tramo)])
      .then(([ventas, gastos]) => { if (vigente) setLeido({ clave, estado: 'listo', ventas, gastos }); })
      .catch(() => { if (vigente) setLeido({ clave, estado: 'error', ventas: SIN_LISTA, gastos: SIN_LISTA }); });
    return () => { vigente = false; };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [clave]);
  if (!tramo) return { estado: 'nada', ventas: SIN_LISTA, gastos: SIN_LISTA };
  return leido.clave === clave ? leido : { estado: 'cargando', ventas: SIN_LISTA, gastos: SIN_LISTA };
}

function ElegirFechas({ rango, setRango }) {
  const campo = (k, label) => (
    <label style={{ display: 'flex', alignItems: 'center', gap: 6, fontSize: 13, color: 'var(--text2)' }}>
      {label}
      <input type="date" data-testid={`balance-${k}`} value={rango[k]} style={{ ...inp, width: 'auto' }}
        onChange={(e) => setRango({ ...rango, [k]: e.target.value })} />
    </label>
  );
  return (
    <div style={{ display: 'flex', gap: 12, flexWrap: 'wrap', alignItems: 'center', marginBottom: 16 }}>
      {campo('de', 'Desde')}
      {campo('a', 'Hasta')}
    </div>
  );
}

const TODOS = '';
// A cashier id as a choice's value: the owner's text, a cashier's number written out.
const claveCajero = (id) => (id === undefined || id === null ? TODOS : String(id));

/**
 * The period's sales under a search field and a cashier choice: both narrow the list the
 * period already holds. Each sale names who made it.
 */
function VentasConBusqueda({ ventas, onDevolver, onRecibo, devolverDesde, cajeros }) {
  const [busca, setBusca] = useState('');
  const [cajero, setCajero] = useState(TODOS);
  const delCajero = useMemo(() => (cajero === TODOS ? ventas : ventas.filter((v) => claveCajero(v.cajero) === cajero)), [ventas, cajero]);
  const vistas = useMemo(() => filtrarVentas(delCajero, busca), [delCajero, busca]);
  const nombre = useCallback((id) => nombreCajero(cajeros, id), [cajeros]);
  const opciones = [{ id: DUENO, nombre: 'Dueño' }, ...leerCajeros(cajeros)];
  return (
    <Card style={tarjeta}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 12, flexWrap: 'wrap', marginBottom: 8 }}>
        <h2 style={{ ...tituloTarjeta, flex: '1 1 auto' }}>🧾 Ventas del período</h2>
        {ventas.length > 0 ? (
          <>
            <select data-testid="ventas-cajero" aria-label="Cajero" value={cajero} onChange={(e) => setCajero(e.target.value)}
              style={{ ...campoLista, width: 'auto', padding: '8px 12px' }}>
              <option value={TODOS}>Todos los cajeros</option>
              {opciones.map((c) => <option key={claveCajero(c.id)} value={claveCajero(c.id)}>{c.nombre}</option>)}
            </select>
            <input type="search" data-testid="ventas-buscar" aria-label="Buscar una venta" value={busca}
              placeholder="🔍 Número, producto o monto" onChange={(e) => setBusca(e.target.value)}
              style={{ ...inp, flex: '0 1 280px', padding: '8px 12px' }} />
          </>
        ) : null}
      </div>
      {vistas.length === 0 && ventas.length > 0 ? (
        <div data-testid="ventas-sin-resultado" style={vacio}>
          {busca.trim() ? `Ninguna venta del período coincide con “${busca.trim()}”.` : 'Ese cajero no tiene ventas en este período.'}
        </div>
      ) : (
        // A new search starts the list at its top.
        <VentasPeriodo key={`${cajero}|${busca.trim()}`} ventas={vistas} onDevolver={onDevolver} onRecibo={onRecibo}
          devolverDesde={devolverDesde} nombreCajero={nombre} />
      )}
    </Card>
  );
}

export function Balance({
  ventas, setVentas, gastos, productos, setProductos, setDevoluciones, imprimirBalance, imprimirRecibo = () => {}, taxCfg,
  setEncargos = () => {}, leerRango = SIN_ARCHIVO, desdePagina, cajeros = SIN_LISTA, firma = () => ({}),
}) {
  const [periodo, setPeriodo] = useState('hoy');
  const [rango, setRango] = useState(() => ({ de: campoDeDia(Date.now()), a: campoDeDia(Date.now()) }));
  // The period is read at every redraw: after midnight "Hoy" is the new day.
  const ahora = Date.now();
  const limites = limitesPeriodo(periodo, ahora, rango);
  // What the page holds of the long lists starts here; anything older is read from the host.
  const inicio = desdePagina ?? inicioVentana(ahora);
  const tramo = tramoAntiguo(limites, inicio);
  const antiguo = useTramoAntiguo(tramo, leerRango);
  // The page's part and the host's older part never overlap: the page's is cut at the window.
  const ventasTodas = useMemo(() => (tramo ? [...dePagina(ventas, inicio), ...antiguo.ventas] : ventas),
    [tramo !== null, ventas, inicio, antiguo.ventas]); // eslint-disable-line react-hooks/exhaustive-deps
  const gastosTodos = useMemo(() => (tramo ? [...dePagina(gastos, inicio), ...antiguo.gastos] : gastos),
    [tramo !== null, gastos, inicio, antiguo.gastos]); // eslint-disable-line react-hooks/exhaustive-deps
  const b = balanceVisto(ventasTodas, gastosTodos, productos, limites?.desde ?? Infinity, limites?.hasta ?? Infinity);
  const listo = limites !== null && (antiguo.estado === 'nada' || antiguo.estado === 'listo');

  // The handler stays the same across redraws, so the long sales list is not drawn again.
  const setters = useRef(null);
  setters.current = { setVentas, setProductos, setDevoluciones, setEncargos, imprimirRecibo, taxCfg, firma };
  const onDevolver = useCallback(async (v) => {
    if (devuelta(v)) return;
    if (!(await confirmar({ titulo: 'Devolver venta', texto: preguntaDevolver(v), verbo: 'Devolver', peligro: true }))) return;
    const ahora = Date.now();
    // The owner returns it; when a shift is open, its cash comes out of that drawer.
    const cambios = devolver(v, ahora, setters.current.firma({ delDueno: true }));
    setters.current.setProductos(cambios.productos);
    setters.current.setVentas(cambios.ventas);
    setters.current.setDevoluciones(cambios.devoluciones);
    // A returned deposit no longer counts as paid on its order: the balance due reopens.
    setters.current.setEncargos(marcarAbonoDevuelto(v, ahora));
  }, []);
  // The receipt as it printed at the time: the sale's own rate, figures and payment.
  const onRecibo = useCallback((v) => setters.current.imprimirRecibo(datosReimpresion(v, setters.current.taxCfg)), []);

  const imprimir = () => imprimirBalance(datosBalance(b, periodo, Date.now(), limites));

  return (
    <div data-screen="balance" style={{ animation: 'fadeUp .4s ease' }}>
      <div style={filaEncabezado}>
        <H title="Balance" sub="Cuánto vendiste, cuánto gastaste y cuánto te queda limpio." />
        <button type="button" className="btn-secondary" data-testid="balance-imprimir" onClick={imprimir} disabled={!listo}>
          {`🖨️ Imprimir ${unidadPeriodo(periodo, limites)}`}
        </button>
      </div>
      <div style={{ display: 'flex', gap: 8, flexWrap: 'wrap', marginBottom: 16 }}>
        {Object.entries(PERIODOS).map(([id, label]) => (
          <button key={id} type="button" data-testid={`periodo-${id}`} aria-pressed={periodo === id} style={eleccion(periodo === id)}
            onClick={() => setPeriodo(id)}>
            {label}
          </button>
        ))}
      </div>

      {periodo === 'fechas' ? <ElegirFechas rango={rango} setRango={setRango} /> : null}
      {limites === null ? (
        <Card data-testid="balance-aviso" style={tarjeta}>
          <div style={vacio}>Elige dos fechas: la primera no puede ser posterior a la segunda.</div>
        </Card>
      ) : null}
      {limites !== null && antiguo.estado === 'cargando' ? (
        <Card data-testid="balance-cargando" style={tarjeta}><div style={vacio}>Cargando…</div></Card>
      ) : null}
      {limites !== null && antiguo.estado === 'error' ? (
        <Card data-testid="balance-aviso" style={tarjeta}>
          <div style={vacio}>No se pudieron leer las ventas de ese período. Prueba de nuevo.</div>
        </Card>
      ) : null}
      {listo ? (
      <>
      <div style={{ display: 'grid', gridTemplateColumns: 'repeat(auto-fit, minmax(170px, 1fr))', gap: 12, marginBottom: 16 }}>
        <Cifra testid="cifra-ventas" label="Ventas" valor={`${usd(b.total)}`} />
        <Cifra testid="cifra-costo" label="Costo de lo vendido" valor={`${usd(-b.costo)}`} />
        <Cifra testid="cifra-gastos" label="Gastos" valor={`${usd(-b.gastos)}`} />
        {alCentavo(b.devol) > 0 ? <Cifra testid="cifra-devol" label={`Devoluciones (${b.nDevol})`} valor={`${usd(b.devol)}`} color={AMBAR} /> : null}
        <Cifra testid="cifra-ganancia" label="Ganancia neta" valor={`${usd(alCentavo(b.ganancia))}`}
          color={alCentavo(b.ganancia) >= 0 ? VERDE : ROJO} />
      </div>

      <div style={{ display: 'grid', gridTemplateColumns: 'repeat(auto-fit, minmax(280px, 1fr))', gap: 16, marginBottom: 16 }}>
        <MasVendidos filas={b.masVendidos} />
        <PorMetodo filas={b.porMetodo} count={b.count} unidades={b.unidades} />
      </div>

      <VentasConBusqueda ventas={b.ventas} onDevolver={onDevolver} onRecibo={onRecibo} devolverDesde={inicio} cajeros={cajeros} />
      </>
      ) : null}
    </div>
  );
}
