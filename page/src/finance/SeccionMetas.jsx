// Break-even and goals at the foot of the reports: the fixed costs, the margin in use, how much
// of the break-even this month has covered, the sales a desired profit needs, and the
// traffic-light thresholds of the product editor.
import { tono } from '../kit/tonos.js';
import { useState } from 'react';
import { Badge } from '../kit/Badge.jsx';
import { inp, lab } from '../kit/fieldStyles.js';
import { fmt, numero, alCentavo, bs, usd } from '../kit/format.js';
import { usePersist } from '../store/index.js';
import { figurasMetas, campoMargen, conMargen, usarReal, conUmbral } from './metas.js';
import { TarjetaReporte } from './ReporteTarjetas.jsx';
import { ROJO } from './estilos.js';
import { CampoMonto } from '../kit/CostField.jsx';
import { DORADO } from '../kit/tonos.js';
import { textoCampo } from '../kit/campos.js';

const campoCorto = { ...inp, width: 78, padding: '7px 9px' };
const nota = { color: 'var(--text3)', fontSize: 13, lineHeight: 1.5, margin: '4px 0 0' };
const cifraGrande = { fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 26 };

function PuntoEquilibrio({ f, bcv }) {
  if (f.sinMargen) {
    return (
      <p data-testid="pe-texto" style={nota}>
        Aún no hay ventas suficientes para calcular tu margen real. Escribe tu margen estimado (%) arriba para ver tu punto de equilibrio.
      </p>
    );
  }
  if (f.pe === null) {
    return <p data-testid="pe-texto" style={{ ...nota, color: tono(ROJO) }}>El margen debe ser mayor que 0% para tener punto de equilibrio.</p>;
  }
  return (
    <div>
      <div data-testid="pe-cifra">
        <span style={cifraGrande}>{`${usd(f.pe)}`}</span>
        <span style={{ color: 'var(--text3)', fontSize: 13 }}>{` /mes · ${bs(f.pe * numero(bcv))}`}</span>
      </div>
      <p style={nota}>Vender esto al mes cubre tus costos (ni ganas ni pierdes).</p>
      <div data-testid="pe-barra" role="progressbar" aria-label="Ventas del mes hacia el punto de equilibrio" aria-valuenow={f.cobertura}
        aria-valuemin={0} aria-valuemax={100}
        style={{ height: 12, borderRadius: 999, background: 'var(--surface2)', overflow: 'hidden', margin: '12px 0 8px' }}>
        <div style={{ height: '100%', width: `${f.cobertura}%`, borderRadius: 999, background: f.cubierto ? 'var(--green)' : 'var(--accent)' }} />
      </div>
      <div data-testid="pe-linea" style={{ fontSize: 13, fontWeight: 600, color: f.cubierto ? 'var(--green)' : 'var(--text3)' }}>
        {f.cubierto
          ? `✅ Ya cubriste tu punto de equilibrio (+${usd(alCentavo(f.ventasMes - f.pe))} de colchón)`
          : `Llevas ${usd(f.ventasMes)} este mes · te faltan ${usd(f.pe - f.ventasMes)}`}
      </div>
    </div>
  );
}

function Umbral({ label, valor, onChange, testid }) {
  return (
    <label style={{ display: 'block', flex: '1 1 140px' }}>
      <span style={lab}>{label}</span>
      <input type="text" inputMode="decimal" autoComplete="off" data-testid={testid} value={textoCampo(valor)}
        onChange={(e) => onChange(e.target.value)} style={inp} />
    </label>
  );
}

export function SeccionMetas({ ventasPeriodo, costoPeriodo, ventasMes, bcv, prefijo, semDefault }) {
  const [fijos] = usePersist(`${prefijo}_gastosfijos`, []);
  const [finanzas, setFinanzas] = usePersist(`${prefijo}_finanzas`, { margenManual: null, semaforo: semDefault });
  const [deseada, setDeseada] = useState('');
  const f = figurasMetas({ fijos, finanzas, ventasPeriodo, costoPeriodo, ventasMes, deseada, now: Date.now() });
  const { amarillo, verde } = f.semaforo;
  const r = f.real === null ? '—' : String(Math.round(f.real));

  return (
    <section data-testid="seccion-metas" style={{ marginTop: 8 }}>
      <h2 style={{ fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 21, margin: '10px 0 14px' }}>🎯 Punto de equilibrio y metas</h2>
      <div style={{ display: 'grid', gap: 16 }}>
        <TarjetaReporte testid="metas-fijos" titulo="📌 Costos fijos mensuales"
          extra={<span data-testid="metas-fijos-total"><Badge color={DORADO}>{`Total: ${usd(f.fijo)}/mes`}</Badge></span>}>
          <p style={nota}>
            Se toman de tus <b>gastos fijos</b> (pantalla Gastos). Edítalos allí y aquí se actualiza el punto de equilibrio.
          </p>
        </TarjetaReporte>

        <TarjetaReporte testid="metas-pe" titulo="⚖️ Punto de equilibrio"
          extra={
            <div style={{ display: 'flex', alignItems: 'center', gap: 7, flexWrap: 'wrap' }}>
              <span style={{ ...lab, marginBottom: 0 }}>Margen</span>
              <input type="text" inputMode="decimal" autoComplete="off" data-testid="metas-margen" aria-label="Margen" value={campoMargen(f)}
                onChange={(e) => setFinanzas(conMargen(e.target.value))} style={campoCorto} />
              <span style={{ color: 'var(--text3)', fontWeight: 700 }}>%</span>
              {f.manual ? (
                <button type="button" className="btn-secondary" data-testid="metas-usar-real" style={{ padding: '6px 10px', fontSize: 12.5 }}
                  onClick={() => setFinanzas(usarReal())}>
                  {`usar real (${r}%)`}
                </button>
              ) : null}
            </div>
          }>
          <div style={{ marginTop: 6 }}>
            <PuntoEquilibrio f={f} bcv={bcv} />
          </div>
        </TarjetaReporte>

        <TarjetaReporte testid="metas-ganancia" titulo="💰 ¿Cuánto quieres ganar?">
          <label style={{ display: 'block', maxWidth: 280, marginTop: 6 }}>
            <span style={lab}>Ganancia que quieres al mes ($)</span>
            <CampoMonto testid="metas-deseada" placeholder="Ej: 500" val={deseada} set={setDeseada} />
          </label>
          {f.necesarias !== null ? (
            <div style={{ display: 'flex', gap: 28, flexWrap: 'wrap', marginTop: 14 }}>
              <div data-testid="metas-necesarias">
                <div style={{ color: 'var(--text3)', fontSize: 12.5 }}>Debes vender al mes</div>
                <div style={cifraGrande}>{`${usd(f.necesarias)}`}</div>
              </div>
              <div data-testid="metas-diaria">
                <div style={{ color: 'var(--text3)', fontSize: 12.5 }}>{`Meta diaria (${f.dias} días)`}</div>
                <div style={{ ...cifraGrande, color: 'var(--accent)' }}>{`${usd(f.metaDiaria)}`}</div>
              </div>
            </div>
          ) : f.sinMargen ? (
            <p data-testid="metas-sin-margen" style={{ ...nota, marginTop: 12 }}>Primero define tu margen (arriba) para calcular la meta.</p>
          ) : null}
        </TarjetaReporte>

        <TarjetaReporte testid="metas-semaforo" titulo="🚦 Semáforo de precios">
          <p style={nota}>Umbrales de margen bruto para el chip al ponerle precio a un producto.</p>
          <div style={{ display: 'flex', gap: 12, flexWrap: 'wrap', margin: '12px 0 10px' }}>
            <Umbral label="🟡 Amarillo desde" valor={amarillo} testid="metas-amarillo" onChange={(v) => setFinanzas(conUmbral('amarillo', v))} />
            <Umbral label="🟢 Verde desde" valor={verde} testid="metas-verde" onChange={(v) => setFinanzas(conUmbral('verde', v))} />
          </div>
          <div data-testid="metas-leyenda" style={{ color: 'var(--text2)', fontSize: 13 }}>
            {`Bajo ${amarillo}% = 🔴 · ${amarillo}–${verde}% = 🟡 · sobre ${verde}% = 🟢`}
          </div>
        </TarjetaReporte>
      </div>
    </section>
  );
}
