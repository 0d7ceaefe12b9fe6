// The reports: the last 6 or 12 months of the shop at a glance, with the goals section below.
import { tono } from '../kit/tonos.js';
import { useMemo, useState } from 'react';
import { recordar } from '../kit/recordar.js';
import { descargar } from '../kit/descargar.js';
import { eleccionColores } from '../kit/fieldStyles.js';
import { H } from '../kit/H.jsx';
import { fmt, numero, alCentavo, bs, usd } from '../kit/format.js';
import { inicioDia } from './fechas.js';
import { RANGOS, informe, csvTexto, csvNombre, ventasPorCajero } from './reportes.js';
import { nombreCajero } from '../caja/cajeros.js';
import { FlujoCaja, GananciaMensual, VentasDia } from './Graficos.jsx';
import { TarjetaReporte, Leyenda, DondeVa, Metodos, TopProductos, Salud, VentasPorCajero } from './ReporteTarjetas.jsx';
import { SeccionMetas } from './SeccionMetas.jsx';
import { Card } from '../kit/Card.jsx';
import { ROJO, filaEncabezado, vacio } from './estilos.js';

const SEM_DEFAULT = Object.freeze({ amarillo: 50, verde: 65 });
const MENOS = '\u2212';
// The CSV's link to its data outlives the download's start by a minute.
const SOLTAR_ENLACE_MS = 60000;

function Pildora({ c }) {
  if (!c) return null;
  return (
    <span data-testid="pildora" style={{
      fontSize: 11.5, fontWeight: 700, padding: '3px 8px', borderRadius: 999, whiteSpace: 'nowrap',
      color: tono(c.sube ? 'var(--green)' : ROJO), background: c.sube ? 'rgba(46,216,163,.12)' : 'rgba(229,72,77,.12)',
    }}>
      {`${c.sube ? '▲' : '▼'} ${c.txt}`}
    </span>
  );
}

function Tile({ label, valor, cambio, linea, testid }) {
  return (
    <div data-testid={testid} style={{ background: 'var(--card)', border: '1px solid var(--line)', borderRadius: 16, padding: '14px 16px' }}>
      <div style={{ color: 'var(--text3)', fontSize: 12.5, fontWeight: 600 }}>{label}</div>
      <div style={{ display: 'flex', alignItems: 'center', gap: 8, flexWrap: 'wrap', margin: '6px 0 4px' }}>
        <span data-testid="tile-valor" style={{ fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 24 }}>{valor}</span>
        <Pildora c={cambio} />
      </div>
      <div data-testid="tile-linea" style={{ color: 'var(--text3)', fontSize: 12 }}>{linea}</div>
    </div>
  );
}

const dosColumnas = { display: 'grid', gridTemplateColumns: 'repeat(auto-fit, minmax(300px, 1fr))', gap: 16, marginBottom: 16 };

function botonRango(elegido) {
  return {
    padding: '8px 14px', borderRadius: 10, fontWeight: 700, fontSize: 13.5, fontFamily: 'inherit', cursor: 'pointer',
    ...eleccionColores(elegido),
  };
}

// The figures of each range outlive a visit; worked out again when a list or the day changes.
const informeDelDia = recordar((ventas, gastos, encargos, productos, R, _hoy) => informe({ ventas, gastos, encargos, productos }, R, Date.now()));

// In place of the figures while the months before this one are not in the page.
function SinHistoria({ historia }) {
  return (
    <Card data-testid={historia === 'cargando' ? 'reportes-cargando' : 'reportes-aviso'} style={{ padding: 18, marginBottom: 16 }}>
      <div style={vacio}>
        {historia === 'cargando' ? 'Cargando…' : 'No se pudieron leer los meses anteriores de la tienda: cierra la app y vuelve a abrirla.'}
      </div>
    </Card>
  );
}

function Rangos({ R, setR, children }) {
  return (
    <div style={{ display: 'flex', gap: 8, flexWrap: 'wrap' }}>
      {RANGOS.map((n) => (
        <button key={n} type="button" data-testid={`rango-${n}`} aria-pressed={R === n} style={botonRango(R === n)} onClick={() => setR(n)}>
          {`${n} meses`}
        </button>
      ))}
      {children}
    </div>
  );
}

const SIN_CAJEROS = Object.freeze([]);

export function Reportes({ ventas, gastos, encargos, productos, bcv, historia = 'lista', cajeros = SIN_CAJEROS }) {
  const [R, setR] = useState(RANGOS[0]);
  // Today is read at every redraw; the figures are worked out again only when it or a list
  // changes, and only once the page holds the months they reach back to.
  const hoy = inicioDia(Date.now());
  const r = historia === 'lista' ? informeDelDia(ventas, gastos, encargos, productos, R, hoy) : null;
  const porCajero = useMemo(
    () => (r ? ventasPorCajero(ventas, r.meses[0].inicio, r.meses.at(-1).fin, (id) => nombreCajero(cajeros, id)) : []),
    [ventas, cajeros, r]);

  return (
    <div data-screen="reportes" style={{ animation: 'fadeUp .4s ease' }}>
      <div style={filaEncabezado}>
        <H title="Reportes" sub="La salud financiera de tu repostería: flujo de caja, ganancia mensual y tendencias." />
        <Rangos R={R} setR={setR}>
          {r ? (
            <button type="button" className="btn-secondary" data-testid="reportes-csv" title="Descargar los datos en Excel/CSV"
              onClick={() => descargar(csvNombre(R), csvTexto(r.meses), 'text/csv', SOLTAR_ENLACE_MS)}>
              ⬇ CSV
            </button>
          ) : null}
        </Rangos>
      </div>
      {r ? <Cifras r={r} bcv={bcv} R={R} porCajero={porCajero} /> : <SinHistoria historia={historia} />}
    </div>
  );
}

function Cifras({ r, bcv, R, porCajero }) {
  const { cur } = r;
  const tasa = numero(bcv);
  return (
    <>
      <div style={{ display: 'grid', gridTemplateColumns: 'repeat(auto-fit, minmax(175px, 1fr))', gap: 12, marginBottom: 16 }}>
        <Tile testid="tile-neta" label={`💰 Ganancia neta (${cur.label})`} valor={`${usd(alCentavo(cur.neta))}`} cambio={r.cambioNeta}
          linea={`${bs(alCentavo(cur.neta) * tasa)}`} />
        <Tile testid="tile-flujo" label="💵 Flujo de caja neto" valor={`${alCentavo(r.flujo) >= 0 ? '+' : MENOS}${usd(Math.abs(r.flujo))}`}
          cambio={r.cambioFlujo} linea={`entró ${usd(cur.entro)} · salió ${usd(cur.salio)}`} />
        <Tile testid="tile-ventas" label="🧾 Ventas del mes" valor={`${usd(cur.ventas)}`} cambio={r.cambioVentas}
          linea={`vitrina ${usd(cur.vitrina)} · encargos ${usd(cur.encargosV)}`} />
        <Tile testid="tile-ticket" label="🎯 Ticket promedio" valor={`${usd(r.ticket)}`} linea={`${cur.nV} ventas cobradas`} />
      </div>

      <div style={{ marginBottom: 16 }}>
        <TarjetaReporte testid="flujo-caja" titulo="Flujo de caja"
          explica={<>Dinero que <b>entró</b> (ventas + abonos cobrados) vs. dinero que <b>salió</b> (gastos), por mes.</>}
          extra={<Leyenda items={[['Entró', 'var(--green)'], ['Salió', ROJO]]} />}>
          <FlujoCaja meses={r.meses} />
        </TarjetaReporte>
      </div>

      <div style={dosColumnas}>
        <TarjetaReporte testid="ganancia-mensual" titulo="Ganancia mensual"
          explica={<>Ventas − costo − gastos = <b>ganancia neta</b>, por mes.</>}
          extra={<Leyenda items={[['Ganancia neta', 'var(--green)']]} />}>
          <GananciaMensual meses={r.meses} />
        </TarjetaReporte>
        <DondeVa cur={cur} margen={r.margen} />
      </div>

      <div style={dosColumnas}>
        <TarjetaReporte testid="ventas-dia" titulo="Ventas por día" explica="Últimos 14 días · pasa el cursor sobre la línea">
          <VentasDia dias={r.dias} />
        </TarjetaReporte>
        <Metodos metodos={r.metodos} />
      </div>

      <div style={dosColumnas}>
        <TopProductos productos={r.productosTop} />
        <Salud r={r} />
      </div>

      <div style={{ marginBottom: 16 }}>
        <VentasPorCajero filas={porCajero} R={R} />
      </div>

      <SeccionMetas ventasPeriodo={r.ventasPeriodo} costoPeriodo={r.costoPeriodo} ventasMes={r.ventasMes} bcv={bcv}
        prefijo="dulce" semDefault={SEM_DEFAULT} />
    </>
  );
}
