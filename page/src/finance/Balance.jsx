// The balance of today or this month: what was sold, what it cost, what was spent and what is
// left; the best sellers, the takings by method, every sale of the period, its print, and returns.
import { useCallback, useRef, useState } from 'react';
import { H } from '../kit/H.jsx';
import { Card } from '../kit/Card.jsx';
import { fmt, alCentavo } from '../kit/format.js';
import { metodoPAY } from './pay.js';
import { devuelta } from './leer.js';
import { PERIODOS, inicioPeriodo, balanceDe, datosBalance, preguntaDevolver, devolver } from './balance.js';
import { VentasPeriodo } from './VentasPeriodo.jsx';
import { datosReimpresion } from '../selling/venta.js';
import { recordar } from '../kit/recordar.js';
import { AMBAR, VERDE, ROJO, eleccion, filaEncabezado, tituloTarjeta, vacio } from './estilos.js';

const tarjeta = { padding: 18 };

// Today's and this month's figures outlive a visit: the next one, with no change, is free.
const balanceVisto = recordar(balanceDe);

function Cifra({ label, valor, color, testid }) {
  return (
    <Card data-testid={testid} style={{ padding: '14px 16px' }}>
      <div style={{ color: 'var(--text3)', fontSize: 12.5, fontWeight: 600 }}>{label}</div>
      <div data-testid="cifra-valor" style={{ fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 24, marginTop: 4, color: color ?? 'var(--text)' }}>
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
          <span style={{ color: 'var(--text3)', fontSize: 12.5 }}>{`${f.qty} und`}</span>
          <b>{`$${fmt(f.revenue)}`}</b>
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
          <b>{`$${fmt(f.monto)}`}</b>
        </div>
      ))}
      <div data-testid="por-metodo-conteo" style={{ color: 'var(--text3)', fontSize: 12.5, marginTop: 8 }}>
        {`${count} venta(s) · ${unidades} unidad(es)`}
      </div>
    </Card>
  );
}

export function Balance({
  ventas, setVentas, gastos, productos, setProductos, setDevoluciones, imprimirBalance, imprimirRecibo = () => {}, taxCfg,
}) {
  const [periodo, setPeriodo] = useState('hoy');
  // The period start is read at every redraw: after midnight "Hoy" is the new day.
  const desde = inicioPeriodo(periodo, Date.now());
  const b = balanceVisto(ventas, gastos, productos, desde);

  // The handler stays the same across redraws, so the long sales list is not drawn again.
  const setters = useRef(null);
  setters.current = { setVentas, setProductos, setDevoluciones, imprimirRecibo, taxCfg };
  const onDevolver = useCallback((v) => {
    if (devuelta(v) || !window.confirm(preguntaDevolver(v))) return;
    const cambios = devolver(v, Date.now());
    setters.current.setProductos(cambios.productos);
    setters.current.setVentas(cambios.ventas);
    setters.current.setDevoluciones(cambios.devoluciones);
  }, []);
  // The receipt as it printed at the time: the sale's own rate, figures and payment.
  const onRecibo = useCallback((v) => setters.current.imprimirRecibo(datosReimpresion(v, setters.current.taxCfg)), []);

  const imprimir = () => imprimirBalance(datosBalance(b, periodo, Date.now()));

  return (
    <div data-screen="balance" style={{ animation: 'fadeUp .4s ease' }}>
      <div style={filaEncabezado}>
        <H title="Balance" sub="Cuánto vendiste, cuánto gastaste y cuánto te queda limpio." />
        <button type="button" className="btn-secondary" data-testid="balance-imprimir" onClick={imprimir}>
          {`🖨️ Imprimir ${periodo === 'mes' ? 'mes' : 'día'}`}
        </button>
      </div>
      <div style={{ display: 'flex', gap: 8, marginBottom: 16 }}>
        {Object.entries(PERIODOS).map(([id, label]) => (
          <button key={id} type="button" data-testid={`periodo-${id}`} aria-pressed={periodo === id} style={eleccion(periodo === id)}
            onClick={() => setPeriodo(id)}>
            {label}
          </button>
        ))}
      </div>

      <div style={{ display: 'grid', gridTemplateColumns: 'repeat(auto-fit, minmax(170px, 1fr))', gap: 12, marginBottom: 16 }}>
        <Cifra testid="cifra-ventas" label="Ventas" valor={`$${fmt(b.total)}`} />
        <Cifra testid="cifra-costo" label="Costo de lo vendido" valor={`-$${fmt(b.costo)}`} />
        <Cifra testid="cifra-gastos" label="Gastos" valor={`-$${fmt(b.gastos)}`} />
        {alCentavo(b.devol) > 0 ? <Cifra testid="cifra-devol" label={`Devoluciones (${b.nDevol})`} valor={`$${fmt(b.devol)}`} color={AMBAR} /> : null}
        <Cifra testid="cifra-ganancia" label="Ganancia neta" valor={`$${fmt(alCentavo(b.ganancia))}`}
          color={alCentavo(b.ganancia) >= 0 ? VERDE : ROJO} />
      </div>

      <div style={{ display: 'grid', gridTemplateColumns: 'repeat(auto-fit, minmax(280px, 1fr))', gap: 16, marginBottom: 16 }}>
        <MasVendidos filas={b.masVendidos} />
        <PorMetodo filas={b.porMetodo} count={b.count} unidades={b.unidades} />
      </div>

      <Card style={tarjeta}>
        <h2 style={{ ...tituloTarjeta, marginBottom: 8 }}>🧾 Ventas del período</h2>
        <VentasPeriodo ventas={b.ventas} onDevolver={onDevolver} onRecibo={onRecibo} />
      </Card>
    </div>
  );
}
