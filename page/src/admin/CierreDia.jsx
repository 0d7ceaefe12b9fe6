// The section "Cierre del día": today's figures at all times, the closing that stores them
// (one per day) and the print of today's figures.
import { tono } from '../kit/tonos.js';
import { useState } from 'react';
import { usePersist } from '../store/index.js';
import { alCentavo, fmt, usd } from '../kit/format.js';
import { inicioDia } from '../finance/fechas.js';
import {
  datosZ, crearCierre, guardarCierre, cierreDelDia, diaKey, ultimoCierreTxt, diasCerrables, datosDelDia, cierresPorDia,
} from './cierre.js';
import { CierresGuardados } from './CierresGuardados.jsx';
import { campoLista } from '../kit/fieldStyles.js';
import { CierreModal } from './CierreModal.jsx';
import { ROJO, VERDE, fila } from './estilos.js';
import { recordar } from '../kit/recordar.js';
import { diferenciaTxt } from '../pay/montos.js';

/** "Turnos del día: 2 · Faltante $1,00 · Bs: Sin diferencia". */
export const turnosTxt = (t) => `Turnos del día: ${t.n} · $: ${diferenciaTxt('usd', t.usd)} · Bs: ${diferenciaTxt('bs', t.bs)}`;

const cifras = { display: 'grid', gridTemplateColumns: 'repeat(auto-fit, minmax(120px, 1fr))', gap: 10, marginBottom: 14 };
const caja = { background: 'var(--surface2)', border: '1px solid var(--line)', borderRadius: 12, padding: '10px 12px' };

function Cifra({ label, valor, color }) {
  return (
    <div style={caja} data-testid="z-cifra">
      <div style={{ color: 'var(--text3)', fontSize: 12, fontWeight: 600 }}>{label}</div>
      <div style={{ fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 18, marginTop: 2, color: tono(color) ?? 'var(--text)' }}>{valor}</div>
    </div>
  );
}

// The day's figures outlive a visit to Administrador while nothing changes.
const zVisto = recordar(datosZ);

const SIN_TURNOS = Object.freeze([]);

export function CierreDia({ ventas, gastos, devoluciones, imprimirCierre, desdePagina = -Infinity, historia = 'lista', turnos = SIN_TURNOS }) {
  const [cierres, setCierres] = usePersist('dulce_cierres', []);
  const [abierto, setAbierto] = useState(null);
  const [elegido, setElegido] = useState(null); // day key of a past day chosen, null for today
  // Read at every redraw: after midnight the section shows the new day.
  const ahora = Date.now();
  const desde = inicioDia(ahora);
  const dias = diasCerrables(cierres, ahora);
  // A chosen day that is closed meanwhile (or has left the last seven) falls back to today.
  const dia = dias.find((d) => d.dia === elegido) ?? dias[0];
  const esHoy = dia === dias[0];
  // A past day before what the page holds (the rest of the records still coming) has no figures yet.
  const sinDatos = !esHoy && dia.inicio < desdePagina;
  const z = esHoy
    ? zVisto(ventas, gastos, devoluciones, desde, Infinity, turnos)
    : sinDatos ? null : datosDelDia(ventas, gastos, devoluciones, dia, turnos);
  const deHoy = cierreDelDia(cierres, diaKey(ahora));

  // The figures already worked out serve while the day is the same; after midnight, anew.
  const figuras = (now) => {
    if (!esHoy) return z;
    return inicioDia(now) === desde ? z : datosZ(ventas, gastos, devoluciones, now, Infinity, turnos);
  };

  const hacerCierre = () => {
    const now = Date.now();
    const cierre = crearCierre(figuras(now), now, esHoy ? now : dia.inicio);
    setCierres(guardarCierre(cierre));
    setElegido(null);
    setAbierto(cierre);
  };

  return (
    <>
      {dias.length > 1 ? (
        <label style={{ display: 'flex', alignItems: 'center', gap: 8, fontSize: 13, color: 'var(--text2)', marginBottom: 12 }}>
          Día del cierre
          <select data-testid="cierre-dia" value={dia.dia} style={{ ...campoLista, width: 'auto' }}
            onChange={(e) => setElegido(e.target.value === dias[0].dia ? null : e.target.value)}>
            {dias.map((d) => <option key={d.dia} value={d.dia}>{d.label}</option>)}
          </select>
        </label>
      ) : null}
      {z ? (
        <div style={cifras}>
          <Cifra label="Ventas" valor={`${usd(z.tVentas)}`} />
          <Cifra label="Costo" valor={`${usd(-z.tCogs)}`} />
          <Cifra label="Gastos" valor={`${usd(-z.gFunc)}`} />
          <Cifra label="Neta" valor={`${usd(alCentavo(z.neta))}`} color={alCentavo(z.neta) >= 0 ? VERDE : ROJO} />
        </div>
      ) : (
        <div data-testid="cierre-cargando" style={{ ...caja, marginBottom: 14, color: 'var(--text3)', fontSize: 13.5 }}>
          {historia === 'falta' ? 'No se pudieron leer los registros de ese día.' : 'Cargando…'}
        </div>
      )}
      {z?.turnos ? (
        <p data-testid="z-turnos" style={{ color: 'var(--text2)', fontSize: 13, margin: '0 0 12px' }}>
          {turnosTxt(z.turnos)}
        </p>
      ) : null}
      <div style={fila}>
        <button type="button" className="btn-primary ph" data-testid="hacer-cierre" onClick={hacerCierre} disabled={!z}>
          📅 Hacer cierre del día
        </button>
        <button type="button" className="btn-secondary" data-testid="imprimir-z" onClick={() => imprimirCierre(figuras(Date.now()))}
          disabled={!z}>
          🖨️ Imprimir cierre
        </button>
      </div>
      {deHoy ? (
        <p data-testid="ultimo-cierre" style={{ color: tono(VERDE), fontSize: 13, margin: '12px 0 0' }}>
          {ultimoCierreTxt(deHoy)}
        </p>
      ) : null}
      <CierresGuardados cierres={cierresPorDia(cierres)} imprimirCierre={imprimirCierre} />
      {abierto ? <CierreModal cierre={abierto} onClose={() => setAbierto(null)} imprimirCierre={imprimirCierre} /> : null}
    </>
  );
}
