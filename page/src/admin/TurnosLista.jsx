// "Turnos" (owner only): every shift, newest first — its date, cashier and difference per
// currency, its report and its reprint. The page holds the shifts of its window; older ones are
// read from the records on demand, like Balance's older periods.
import { useState } from 'react';
import { tono } from '../kit/tonos.js';
import { diaMesCorto, horaMinuto } from '../kit/dates.js';
import { diferenciaTxt } from '../pay/montos.js';
import { numero, texto } from '../readers/leer.js';
import { leerTurnos, estaAbierto } from '../caja/turnos.js';
import { InformeTurno } from '../caja/InformeTurno.jsx';
import { inicioVentana } from '../store/ventana.js';
import { leerTramo } from '../finance/balance.js';

const ROJO = '#E5484D';
const POR_PAGINA = 10;
const fila = { display: 'flex', alignItems: 'center', gap: 10, padding: '9px 0', borderBottom: '1px solid var(--line)', flexWrap: 'wrap' };
const chico = { padding: '5px 10px', fontSize: 12.5 };
const SIN_ARCHIVO = async () => ({ items: [], siguiente: null });

/** "15 dic 08:02 – 16:30", "14 dic 20:15 – 15 dic 09:10", "15 dic 08:02 · abierta". */
export function horarioTurno(t) {
  const abre = `${diaMesCorto(numero(t.ts))} ${horaMinuto(numero(t.ts))}`;
  if (estaAbierto(t)) return `${abre} · abierta`;
  const cierra = numero(t.cierreTs);
  const mismoDia = diaMesCorto(cierra) === diaMesCorto(numero(t.ts));
  return `${abre} – ${mismoDia ? '' : `${diaMesCorto(cierra)} `}${horaMinuto(cierra)}`;
}

function Diferencia({ moneda, d }) {
  const n = numero(d);
  return <span style={{ fontSize: 12.5, fontWeight: 700, color: n < 0 ? tono(ROJO) : 'var(--text2)' }}>{diferenciaTxt(moneda, n)}</span>;
}

function FilaTurno({ t, imprimirTurno }) {
  const [abierto, setAbierto] = useState(false);
  const cerrado = !estaAbierto(t);
  return (
    <div>
      <div data-testid="turno-fila" data-id={String(t.id)} style={fila}>
        <div style={{ flex: '1 1 200px', minWidth: 0 }}>
          <div style={{ fontWeight: 700 }}>{`🧑 ${texto(t.nombre) || '—'}`}</div>
          <div style={{ color: 'var(--text3)', fontSize: 12.5 }}>{horarioTurno(t)}</div>
        </div>
        {cerrado ? (
          <div data-testid="turno-diferencias" style={{ display: 'grid', gap: 2, textAlign: 'right' }}>
            <Diferencia moneda="usd" d={t.diferencia?.usd} />
            <Diferencia moneda="bs" d={t.diferencia?.bs} />
          </div>
        ) : null}
        {cerrado ? (
          <>
            <button type="button" className="btn-secondary" data-testid="turno-ver" style={chico} aria-expanded={abierto}
              onClick={() => setAbierto((x) => !x)}>
              {abierto ? 'Ocultar' : 'Ver'}
            </button>
            <button type="button" className="btn-secondary" data-testid="turno-reimprimir" title="Imprimir el reporte del turno" style={chico}
              onClick={() => imprimirTurno(t)}>
              🖨️
            </button>
          </>
        ) : null}
      </div>
      {abierto ? <div style={{ padding: '10px 0' }}><InformeTurno turno={t} /></div> : null}
    </div>
  );
}

export function TurnosLista({ turnos, imprimirTurno, leerRango = SIN_ARCHIVO }) {
  const [mostrar, setMostrar] = useState(POR_PAGINA);
  const [antiguos, setAntiguos] = useState({ estado: 'nada', lista: [] });
  const recientes = leerTurnos(turnos);
  const todos = [...recientes, ...antiguos.lista];
  const vistos = todos.slice(0, mostrar);

  const leerAntiguos = () => {
    setAntiguos({ estado: 'cargando', lista: [] });
    leerTramo(leerRango, 'dulce_turnos', { desde: -Infinity, hasta: inicioVentana(Date.now()) })
      .then((lista) => setAntiguos({ estado: 'listo', lista: leerTurnos(lista) }))
      .catch(() => setAntiguos({ estado: 'error', lista: [] }));
  };

  return (
    <div data-testid="turnos-lista">
      {todos.length === 0 ? <div style={{ color: 'var(--text3)', fontSize: 13.5 }}>Aún no hay turnos.</div> : null}
      {vistos.map((t) => <FilaTurno key={String(t.id)} t={t} imprimirTurno={imprimirTurno} />)}
      <div style={{ display: 'flex', gap: 8, flexWrap: 'wrap', marginTop: 10 }}>
        {todos.length > mostrar ? (
          <button type="button" className="btn-secondary" data-testid="turnos-mas" onClick={() => setMostrar((n) => n + POR_PAGINA)}>
            Ver más
          </button>
        ) : null}
        {antiguos.estado === 'nada' || antiguos.estado === 'error' ? (
          <button type="button" className="btn-secondary" data-testid="turnos-antiguos" onClick={leerAntiguos}>
            {antiguos.estado === 'error' ? 'No se pudieron leer. Probar de nuevo' : 'Ver turnos más antiguos'}
          </button>
        ) : null}
        {antiguos.estado === 'cargando' ? <span style={{ color: 'var(--text3)', fontSize: 13 }}>Cargando…</span> : null}
      </div>
    </div>
  );
}
