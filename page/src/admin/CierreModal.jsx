// The window that confirms a closing, with its figures and its print.
import { tono } from '../kit/tonos.js';
import { Modal } from '../kit/Modal.jsx';
import { alCentavo, fmt, usd } from '../kit/format.js';
import { montoDeMetodo, diferenciaTxt } from '../pay/montos.js';
import { Row } from '../selling/Row.jsx';
import { ROJO, VERDE } from './estilos.js';

const encabezado = {
  fontSize: 11, fontWeight: 700, color: 'var(--text3)', textTransform: 'uppercase', letterSpacing: 0.4, margin: '14px 0 4px',
};

export function CierreModal({ cierre: c, onClose, imprimirCierre }) {
  const metodos = Array.isArray(c.porMetodo) ? c.porMetodo : [];
  return (
    <Modal
      title="Cierre del día ✓"
      sub={c.fecha}
      onClose={onClose}
      max={420}
      footer={
        <>
          <button type="button" className="btn-secondary" data-testid="cierre-imprimir" style={{ flex: 1 }} onClick={() => imprimirCierre(c)}>
            🖨️ Imprimir
          </button>
          <button type="button" className="btn-primary" data-testid="cierre-listo" style={{ flex: 1 }} onClick={onClose}>
            Listo
          </button>
        </>
      }
    >
      <div data-testid="cierre-modal">
        <Row l="Ventas del día" r={String(c.nComandas)} />
        <Row l="Total vendido" r={`${usd(c.tVentas)}`} />
        {c.tIva > 0 ? <Row l="IVA cobrado" r={`${usd(c.tIva)}`} /> : null}
        <Row l="Costo de mercancía" r={`${usd(-c.tCogs)}`} />
        <Row l="Gastos" r={`${usd(-c.gFunc)}`} />
        {c.tDevol > 0 ? <Row l="Devoluciones" r={`${usd(c.tDevol)}`} /> : null}
        <div style={{ borderTop: '1px solid var(--line)', margin: '10px 0' }} />
        <div data-testid="cierre-neta" style={{ display: 'flex', justifyContent: 'space-between', alignItems: 'baseline', gap: 10 }}>
          <span style={{ fontWeight: 700 }}>Ganancia neta</span>
          <span style={{ fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 24, color: tono(alCentavo(c.neta) >= 0 ? VERDE : ROJO) }}>
            {`${usd(alCentavo(c.neta))}`}
          </span>
        </div>
        {metodos.length ? (
          <>
            <div style={encabezado}>Por forma de pago</div>
            {metodos.map((m, i) => (
              <Row key={i} l={m.name} r={montoDeMetodo(m.m, m.monto, m.bs ?? null)} />
            ))}
          </>
        ) : null}
        {c.turnos ? (
          <>
            <div style={encabezado}>Turnos de caja</div>
            <Row l="Turnos cerrados" r={String(c.turnos.n)} />
            <Row l="Diferencia en dólares" r={diferenciaTxt('usd', c.turnos.usd)} />
            <Row l="Diferencia en bolívares" r={diferenciaTxt('bs', c.turnos.bs)} />
          </>
        ) : null}
      </div>
    </Modal>
  );
}
