// The IVA switch and rate. The rate is stored as the number typed (0 when empty); the
// service fields of the record travel unchanged.
import { useState } from 'react';
import { Toggle } from '../kit/Toggle.jsx';
import { CostField } from '../kit/CostField.jsx';
import { leerTaxCfg } from '../settings/defaults.js';
import { fila, nota } from './estilos.js';
import { numCampo, textoCampo } from '../kit/campos.js';

export function AjusteIva({ taxCfg, setTaxCfg }) {
  const t = leerTaxCfg(taxCfg);
  // The field keeps what is typed, so clearing it does not put a 0 under the cursor.
  const [pct, setPct] = useState(() => textoCampo(t.ivaPct));
  const cambiarPct = (txt) => {
    setPct(txt);
    setTaxCfg((prev) => ({ ...leerTaxCfg(prev), ivaPct: numCampo(txt) }));
  };
  return (
    <>
      <div style={fila}>
        <Toggle label="Cobrar IVA en las ventas" on={t.ivaOn} onClick={() => setTaxCfg((prev) => ({ ...leerTaxCfg(prev), ivaOn: !leerTaxCfg(prev).ivaOn }))} />
        <span style={{ fontWeight: 600, fontSize: 14 }}>Cobrar IVA en las ventas</span>
      </div>
      {t.ivaOn ? (
        <div data-testid="iva-pct" style={{ maxWidth: 220, marginTop: 12 }}>
          <CostField label="Porcentaje de IVA" val={pct} set={cambiarPct} pre="%" />
        </div>
      ) : null}
      <p style={nota}>
        La mayoría de tiendas pequeñas vende con el IVA ya incluido en el precio; si es tu caso, déjalo apagado.
      </p>
    </>
  );
}
