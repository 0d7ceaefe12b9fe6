// The period balance.
import { ReciboWrap, RRow, Regla, CajaEncabezado, BloqueMetodos } from './ReciboWrap.jsx';
import { docBalance } from './recibos.js';

export function ReciboBalance(props) {
  const d = docBalance(props);
  return (
    <ReciboWrap negocio={props.negocio} perfil={props.perfil} titulo="Balance">
      <CajaEncabezado>
        <div style={{ fontWeight: 700 }}>{d.periodo}</div>
        {d.encabezado.map((t, k) => (
          <div key={k}>{t}</div>
        ))}
      </CajaEncabezado>
      {d.cifras.map((f) => (
        <RRow key={f.l} {...f} />
      ))}
      <Regla solida />
      <RRow {...d.resultado} />
      <BloqueMetodos filas={d.porMetodo} />
    </ReciboWrap>
  );
}
