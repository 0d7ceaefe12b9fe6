// "Abrir caja": with shifts on and none open, the register opens only through this card. Who
// is at the register ("¿Quién atiende?"), their PIN, and the float counted in dollars and in
// bolívares; each field refused beside itself.
import { useState } from 'react';
import { Card } from '../kit/Card.jsx';
import { H } from '../kit/H.jsx';
import { chip, inp, lab } from '../kit/fieldStyles.js';
import { AvisoCampo } from '../kit/CostField.jsx';
import { tono } from '../kit/tonos.js';
import { fmt } from '../kit/format.js';
import { BS, USD } from '../pay/pay.js';
import { pinCoincide } from '../pin/pinDigest.js';
import { elegibles, DUENO } from './cajeros.js';
import { leerMonto } from './leerMonto.js';
import { CampoCaja } from './CampoCaja.jsx';

export const ERROR_ELEGIR = 'Elige quién atiende.';
export const ERROR_PIN = 'PIN incorrecto';

/**
 * `coincide(pin, digest)` checks a PIN against a stored one; `pinDueno` is the owner's.
 * `fondo` starts the float fields (the count of the shift just closed, after "Cambiar cajero").
 */
export function AbrirCaja({ cajeros, pinDueno, coincide = pinCoincide, onAbrir, fondo = null }) {
  const lista = elegibles(cajeros);
  const [quien, setQuien] = useState(lista.length === 1 ? DUENO : null);
  const [pin, setPin] = useState('');
  // Written as the fields read them ("869,88", "1.250,00").
  const [usd, setUsd] = useState(fondo ? fmt(fondo.usd) : '');
  const [bs, setBs] = useState(fondo ? fmt(fondo.bs) : '');
  const [errores, setErrores] = useState({});
  const [revisando, setRevisando] = useState(false);

  const abrir = async () => {
    if (revisando) return;
    const fUsd = leerMonto(usd);
    const fBs = leerMonto(bs);
    const nuevos = { quien: quien === null ? ERROR_ELEGIR : null, usd: fUsd.error ?? null, bs: fBs.error ?? null };
    setErrores(nuevos);
    if (nuevos.quien || nuevos.usd || nuevos.bs) return;
    const cajero = lista.find((c) => c.id === quien);
    setRevisando(true);
    const bien = await Promise.resolve()
      .then(() => coincide(pin, quien === DUENO ? pinDueno : cajero?.pin))
      .catch(() => false);
    setRevisando(false);
    if (!bien) {
      setErrores({ pin: ERROR_PIN });
      setPin('');
      return;
    }
    onAbrir({ cajero: quien, nombre: cajero?.nombre ?? '', fondo: { [USD]: fUsd.valor, [BS]: fBs.valor } });
  };

  return (
    <div data-testid="abrir-caja-pantalla" style={{ maxWidth: 520, margin: '0 auto', animation: 'fadeUp .4s ease' }}>
      <H title="Abrir caja" sub="Para vender, quien atiende abre la caja con el dinero que hay en ella." />
      <Card style={{ padding: 20 }}>
        <div style={lab}>¿Quién atiende?</div>
        <div role="radiogroup" aria-label="¿Quién atiende?" style={{ display: 'flex', flexWrap: 'wrap', gap: 8 }}>
          {lista.map((c) => (
            <button key={String(c.id)} type="button" role="radio" aria-checked={quien === c.id} data-testid="abrir-cajero"
              data-id={String(c.id)} onClick={() => { setQuien(c.id); setErrores({}); }} style={chip(quien === c.id)}>
              {`🧑 ${c.nombre}`}
            </button>
          ))}
        </div>
        {errores.quien ? <AvisoCampo>{errores.quien}</AvisoCampo> : null}

        <label htmlFor="abrir-pin" style={{ ...lab, display: 'block', marginTop: 16 }}>PIN</label>
        <input id="abrir-pin" data-testid="abrir-pin" type="password" inputMode="numeric" maxLength={6} autoComplete="off"
          placeholder="••••" value={pin} onChange={(e) => { setPin(e.target.value); setErrores((x) => ({ ...x, pin: null })); }}
          onKeyDown={(e) => e.key === 'Enter' && abrir()} style={{ ...inp, letterSpacing: 4 }} />
        {errores.pin ? (
          <div role="alert" data-testid="abrir-error" style={{ color: tono('#E5484D'), fontSize: 12.5, fontWeight: 600, marginTop: 5 }}>
            {errores.pin}
          </div>
        ) : null}

        <div style={{ ...lab, marginTop: 16 }}>Fondo inicial</div>
        <div style={{ display: 'flex', gap: 12, flexWrap: 'wrap' }}>
          <CampoCaja label="Dólares" moneda={USD} valor={usd} set={setUsd} error={errores.usd} testid="fondo-usd" onEnter={abrir} />
          <CampoCaja label="Bolívares" moneda={BS} valor={bs} set={setBs} error={errores.bs} testid="fondo-bs" onEnter={abrir} />
        </div>
        <button type="button" className="btn-primary ph" data-testid="abrir-caja" disabled={revisando} onClick={abrir}
          style={{ width: '100%', marginTop: 18, padding: '12px 16px' }}>
          {revisando ? 'Revisando…' : 'Abrir caja'}
        </button>
      </Card>
    </div>
  );
}
