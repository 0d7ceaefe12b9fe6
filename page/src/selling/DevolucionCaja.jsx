// A return at the register: the owner's PIN typed there authorises one return of a sale of
// today. A cashier's PIN opens nothing of the owner's.
import { useMemo, useState } from 'react';
import { Modal } from '../kit/Modal.jsx';
import { inp, lab } from '../kit/fieldStyles.js';
import { tono } from '../kit/tonos.js';
import { usd } from '../kit/format.js';
import { horaMinuto, inicioDia } from '../kit/dates.js';
import { devuelta, lista, numero, registros, texto } from '../readers/leer.js';
import { pinCoincide } from '../pin/pinDigest.js';
import { etiquetaVenta, pagoTxt } from './venta.js';

const MAX_FILAS = 30;
const ROJO = '#E5484D';

/** Today's sales that can still be returned at the register, newest first, narrowed by `busca`. */
export function devolviblesHoy(ventas, ahora, busca = '') {
  const desde = inicioDia(ahora);
  const q = texto(busca).trim().toLocaleLowerCase('es').replace(/^#/, '');
  const out = [];
  for (const v of registros(ventas)) {
    if (numero(v.ts) < desde) break; // newest first: the rest are older
    if (devuelta(v) || v.origen === 'Encargo') continue;
    if (q) {
      const enNumero = etiquetaVenta(v).toLocaleLowerCase('es').includes(q);
      const enItems = lista(v.items).some((it) => texto(it.name).toLocaleLowerCase('es').includes(q));
      if (!enNumero && !enItems) continue;
    }
    out.push(v);
    if (out.length === MAX_FILAS) break;
  }
  return out;
}

export function DevolucionCaja({ ventas, pin, onDevolver, onClose, coincide = pinCoincide }) {
  const [busca, setBusca] = useState('');
  const [elegida, setElegida] = useState(null);
  const [clave, setClave] = useState('');
  const [error, setError] = useState(null);
  const [hecha, setHecha] = useState(null);
  const [revisando, setRevisando] = useState(false);
  const ahora = Date.now();
  const vistas = useMemo(() => devolviblesHoy(ventas, ahora, busca), [ventas, busca]); // eslint-disable-line react-hooks/exhaustive-deps

  const devolver = async () => {
    if (!elegida || revisando) return;
    setRevisando(true);
    const bien = await coincide(clave, pin);
    setRevisando(false);
    if (!bien) {
      setError('PIN incorrecto');
      setClave('');
      return;
    }
    onDevolver(elegida);
    setHecha(elegida);
  };

  const footer = hecha ? (
    <>
      <div style={{ flex: 1 }} />
      <button type="button" className="btn-primary ph" data-testid="devolucion-listo" onClick={onClose}>Listo</button>
    </>
  ) : (
    <>
      <div style={{ flex: 1 }} />
      <button type="button" className="btn-secondary" data-testid="devolucion-cancelar" onClick={onClose}>Cancelar</button>
      <button type="button" className="btn-danger" data-testid="devolucion-hacer" disabled={!elegida || revisando} onClick={devolver}>
        {revisando ? 'Revisando…' : 'Devolver venta'}
      </button>
    </>
  );

  return (
    <Modal title="↩ Devolución" sub="Con la clave del dueño se devuelve una venta de hoy: el stock vuelve a la vitrina." onClose={onClose}
      footer={footer} max={520}>
      {hecha ? (
        <div data-testid="devolucion-hecha" style={{ fontSize: 14.5, fontWeight: 700, color: 'var(--green)' }}>
          {`✓ Se devolvió la ${etiquetaVenta(hecha) || 'venta'} por ${usd(numero(hecha.total))}.`}
        </div>
      ) : (
        <div data-testid="devolucion-caja">
          <input type="search" data-testid="devolucion-buscar" aria-label="Buscar una venta de hoy" value={busca}
            placeholder="🔍 Número o producto" onChange={(e) => setBusca(e.target.value)} style={inp} />
          <div role="listbox" aria-label="Ventas de hoy" style={{ display: 'grid', gap: 6, margin: '10px 0', maxHeight: 260, overflowY: 'auto' }}>
            {vistas.length === 0 ? <div style={{ color: 'var(--text3)', fontSize: 13 }}>No hay ventas de hoy para devolver.</div> : null}
            {vistas.map((v) => (
              <button key={String(v.id)} type="button" role="option" aria-selected={elegida === v} data-testid="devolucion-venta"
                data-id={String(v.id)} onClick={() => { setElegida(v); setError(null); }}
                style={{ textAlign: 'left', padding: '8px 10px', borderRadius: 10, cursor: 'pointer', color: 'var(--text)',
                  border: `1px solid ${elegida === v ? 'var(--accent)' : 'var(--line)'}`, background: 'var(--surface2)' }}>
                <div style={{ display: 'flex', justifyContent: 'space-between', gap: 8, fontWeight: 700, fontSize: 13.5 }}>
                  <span>{`${etiquetaVenta(v) || 'Venta'} · ${horaMinuto(numero(v.ts))}`}</span>
                  <span>{usd(numero(v.total))}</span>
                </div>
                <div style={{ color: 'var(--text3)', fontSize: 12.5 }}>{pagoTxt(v)}</div>
              </button>
            ))}
          </div>
          <label htmlFor="devolucion-pin" style={lab}>PIN del dueño</label>
          <input id="devolucion-pin" data-testid="devolucion-pin" type="password" inputMode="numeric" maxLength={6} autoComplete="off"
            placeholder="••••" value={clave} onChange={(e) => { setClave(e.target.value); setError(null); }}
            onKeyDown={(e) => e.key === 'Enter' && devolver()} style={{ ...inp, letterSpacing: 4 }} />
          {error ? <div role="alert" data-testid="devolucion-error" style={{ color: tono(ROJO), fontSize: 12.5, fontWeight: 600, marginTop: 5 }}>{error}</div> : null}
        </div>
      )}
    </Modal>
  );
}
