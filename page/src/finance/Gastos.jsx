// Expenses: the monthly fixed costs registered once a month, one-off expenses of the month,
// and the list of this month's expenses. The fixed-cost templates are this screen's own.
import { tono } from '../kit/tonos.js';
import { useMemo, useState } from 'react';
import { H } from '../kit/H.jsx';
import { Card } from '../kit/Card.jsx';
import { Badge } from '../kit/Badge.jsx';
import { CostField } from '../kit/CostField.jsx';
import { inp, lab } from '../kit/fieldStyles.js';
import { bs, fmt, usd } from '../kit/format.js';
import { usePersist } from '../store/index.js';
import { PayPick } from '../pay/PayPick.jsx';
import { BS, metodoPAY, monedaDe, nombreMetodo } from '../pay/pay.js';
import { enBs } from '../pay/montos.js';
import { diaMesCorto } from './fechas.js';
import { texto, numero } from '../readers/leer.js';
import {
  mesKey, resumenGastos, registrarFijos, nuevoGasto, nuevoFijo, formValido, agregarAlFrente, agregarAlFinal, quitarId,
} from './gastos.js';
import { ROSA, AMBAR, VERDE, botonX, tituloTarjeta, vacio } from './estilos.js';
import { confirmar } from '../kit/dialogo.jsx';

const tarjeta = { padding: 18, marginBottom: 16 };
const esFijo = (g) => g.fijoId !== undefined && g.fijoId !== null;

function CampoTexto({ label, value, onChange, placeholder, testid }) {
  return (
    <label style={{ display: 'block', flex: '2 1 200px' }}>
      <span style={lab}>{label}</span>
      <input type="text" data-testid={testid} value={value} placeholder={placeholder} onChange={(e) => onChange(e.target.value)} style={inp} />
    </label>
  );
}

function FilaFijo({ f, registrado, onRegistrar, onQuitar }) {
  return (
    <div data-testid="fijo-fila" style={{ display: 'flex', alignItems: 'center', gap: 10, padding: '10px 0', borderBottom: '1px solid var(--line)' }}>
      <div style={{ flex: 1, minWidth: 0 }}>
        <div style={{ fontWeight: 700 }}>{texto(f.desc)}</div>
        <div style={{ color: 'var(--text3)', fontSize: 12.5 }}>{`${usd(numero(f.monto))} cada mes`}</div>
      </div>
      {registrado ? (
        <Badge color={VERDE}>✓ Este mes</Badge>
      ) : (
        <button type="button" className="btn-secondary" data-testid="fijo-registrar" style={{ padding: '7px 12px', fontSize: 13 }} onClick={onRegistrar}>
          Registrar este mes
        </button>
      )}
      <button type="button" data-testid="fijo-quitar" title="Quitar de los fijos" style={botonX} onClick={onQuitar}>
        ×
      </button>
    </div>
  );
}

function TarjetaGasto({ g, onBorrar }) {
  const fijo = esFijo(g);
  const icono = fijo ? '📌' : metodoPAY(g.method)?.icon ?? '💸';
  // A bolívar method reads in bolívares at the expense's own rate.
  const bsTxt = !fijo && monedaDe(g.method) === BS && enBs(g.monto, g.bcv) !== null ? ` · ${bs(enBs(g.monto, g.bcv))}` : '';
  const como = fijo ? 'Gasto fijo' : `${nombreMetodo(g.method)}${bsTxt}`;
  return (
    <Card data-testid="gasto-fila" style={{ padding: '12px 16px', display: 'flex', alignItems: 'center', gap: 12 }}>
      <div style={{ fontSize: 22, width: 30, textAlign: 'center' }}>{icono}</div>
      <div style={{ flex: 1, minWidth: 0 }}>
        <div style={{ fontWeight: 700 }}>{texto(g.desc)}</div>
        <div style={{ color: 'var(--text3)', fontSize: 12.5 }}>{`${diaMesCorto(numero(g.ts))} · ${como}`}</div>
      </div>
      <div data-testid="gasto-monto" style={{ fontWeight: 800, fontFamily: 'var(--font-title)', whiteSpace: 'nowrap' }}>
        {`${usd(-numero(g.monto))}`}
      </div>
      <button type="button" data-testid="gasto-borrar" title="Eliminar" style={botonX} onClick={onBorrar}>
        ×
      </button>
    </Card>
  );
}

export function Gastos({ gastos, setGastos, bcv = 0, firma = () => ({}) }) {
  const [fijos, setFijos] = usePersist('dulce_gastosfijos', []);
  const [desc, setDesc] = useState('');
  const [monto, setMonto] = useState('');
  const [method, setMethod] = useState('efectivo');
  const [fDesc, setFDesc] = useState('');
  const [fMonto, setFMonto] = useState('');

  // The month is read at every redraw, so a screen left open turns to the new month.
  const now = Date.now();
  const key = mesKey(now);
  const r = useMemo(() => resumenGastos(gastos, fijos, now), [gastos, fijos, key]);

  const agregar = () => {
    const g = nuevoGasto({ desc, monto, method }, Date.now(), { bcv, firma: firma({ delDueno: true }) });
    if (!g) return;
    setGastos(agregarAlFrente(g));
    setDesc('');
    setMonto('');
  };
  const borrar = async (id) => {
    if (await confirmar({ titulo: 'Eliminar gasto', texto: '¿Eliminar este gasto?', verbo: 'Eliminar', peligro: true })) setGastos(quitarId(id));
  };
  const addFijo = () => {
    const f = nuevoFijo({ desc: fDesc, monto: fMonto }, Date.now());
    if (!f) return;
    setFijos(agregarAlFinal(f));
    setFDesc('');
    setFMonto('');
  };
  const delFijo = async (id) => {
    if (await confirmar({ titulo: 'Quitar gasto fijo', texto: '¿Quitar este gasto fijo?', verbo: 'Quitar', peligro: true })) setFijos(quitarId(id));
  };
  const registrarFijo = (f) => setGastos(registrarFijos([f], Date.now()));
  const registrarTodos = () => setGastos(registrarFijos(r.pendientes, Date.now()));

  const fijoValido = formValido(fDesc, fMonto);
  const gastoValido = formValido(desc, monto);
  const n = r.pendientes.length;

  return (
    <div data-screen="gastos" style={{ animation: 'fadeUp .4s ease' }}>
      <H title="Gastos" sub="Los fijos se repiten cada mes (alquiler, servicios, sueldos). Los del mes son puntuales." />

      <Card style={tarjeta}>
        <div style={{ display: 'flex', alignItems: 'center', gap: 10, flexWrap: 'wrap', marginBottom: 6 }}>
          <h2 style={tituloTarjeta}>📌 Gastos fijos mensuales</h2>
          {r.plantillas.length ? <Badge color={ROSA}>{`Total: ${usd(r.totalFijos)}/mes`}</Badge> : null}
        </div>
        {r.plantillas.map((f, i) => (
          <FilaFijo
            key={`${i}-${String(f.id)}`}
            f={f}
            registrado={r.registrados.has(f.id)}
            onRegistrar={() => registrarFijo(f)}
            onQuitar={() => delFijo(f.id)}
          />
        ))}
        {n > 0 ? (
          <button type="button" className="btn-primary ph" data-testid="fijos-registrar-todos" style={{ width: '100%', marginTop: 12 }}
            onClick={registrarTodos}>
            {`Registrar los ${n} fijo(s) pendiente(s) de este mes · ${usd(r.totalPendiente)}`}
          </button>
        ) : r.plantillas.length ? (
          <div data-testid="fijos-al-dia" style={{ color: tono(VERDE), fontWeight: 700, fontSize: 13.5, marginTop: 12 }}>
            ✓ Todos los gastos fijos de este mes ya están registrados.
          </div>
        ) : null}
        <div style={{ display: 'flex', gap: 10, alignItems: 'flex-end', flexWrap: 'wrap', marginTop: 14 }}>
          <CampoTexto label="Nuevo gasto fijo" value={fDesc} onChange={setFDesc} placeholder="Ej: Alquiler del local" testid="fijo-desc" />
          <div data-testid="fijo-monto" style={{ flex: '1 1 120px' }}>
            <CostField label="Monto" val={fMonto} set={setFMonto} />
          </div>
          <button type="button" className={fijoValido ? 'btn-primary ph' : 'btn-primary'} data-testid="fijo-agregar" disabled={!fijoValido}
            style={{ opacity: fijoValido ? 1 : 0.6 }} onClick={addFijo}>
            ＋ Agregar
          </button>
        </div>
        <p style={{ color: 'var(--text3)', fontSize: 12.5, margin: '10px 0 0' }}>
          Se definen una sola vez. Cada mes tocas “Registrar” y entran al balance de ese mes.
        </p>
      </Card>

      <Card style={tarjeta}>
        <h2 style={{ ...tituloTarjeta, marginBottom: 12 }}>💸 Gasto del mes (puntual)</h2>
        <div style={{ display: 'flex', gap: 10, flexWrap: 'wrap', marginBottom: 12 }}>
          <CampoTexto label="Descripción" value={desc} onChange={setDesc} placeholder="Ej: Mercancía nueva, bolsas…" testid="gasto-desc" />
          <div data-testid="gasto-monto-campo" style={{ flex: '1 1 120px' }}>
            <CostField label="Monto" val={monto} set={setMonto} />
          </div>
        </div>
        <span style={lab}>Pagado con</span>
        <PayPick value={method} onChange={setMethod} />
        {monedaDe(method) === BS && numero(bcv) > 0 && numero(monto) > 0 ? (
          <div data-testid="gasto-bs" style={{ color: 'var(--text3)', fontSize: 12.5, marginTop: 8 }}>
            {`${bs(numero(monto) * numero(bcv))} a la tasa de hoy.`}
          </div>
        ) : null}
        <button type="button" className={gastoValido ? 'btn-primary ph' : 'btn-primary'} data-testid="gasto-registrar" disabled={!gastoValido}
          style={{ width: '100%', marginTop: 14 }} onClick={agregar}>
          Registrar gasto
        </button>
      </Card>

      <div style={{ display: 'flex', alignItems: 'center', gap: 10, margin: '6px 0 12px' }}>
        <h2 style={{ ...tituloTarjeta, fontSize: 18 }}>Este mes</h2>
        <span data-testid="gastos-total-mes"><Badge color={AMBAR}>{`Total: ${usd(r.totalMes)}`}</Badge></span>
      </div>
      <div style={{ display: 'grid', gap: 10 }}>
        {r.delMes.map((g, i) => (
          <TarjetaGasto key={`${i}-${String(g.id)}`} g={g} onBorrar={() => borrar(g.id)} />
        ))}
        {r.delMes.length === 0 ? <Card style={{ padding: 20, ...vacio, textAlign: 'center' }}>Sin gastos este mes.</Card> : null}
      </div>
    </div>
  );
}
