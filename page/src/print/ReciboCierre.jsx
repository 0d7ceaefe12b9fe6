// The daily closing ("Z").
import { ReciboWrap, RRow, Regla, CajaEncabezado, BloqueMetodos } from './ReciboWrap.jsx';
import { docCierre } from './recibos.js';

export function ReciboCierre(props) {
  const d = docCierre(props);
  return (
    <ReciboWrap negocio={props.negocio} perfil={props.perfil} titulo="Cierre del día (Z)">
      <CajaEncabezado>
        {d.encabezado.map((t, k) => (
          <div key={k}>{t}</div>
        ))}
      </CajaEncabezado>
      {d.arriba.map((f) => (
        <RRow key={f.l} {...f} />
      ))}
      <Regla />
      {d.abajo.map((f) => (
        <RRow key={f.l} {...f} />
      ))}
      <Regla solida />
      <RRow {...d.resultado} />
      <BloqueMetodos filas={d.porMetodo} />
      {d.turnos.length > 0 ? (
        <>
          <Regla />
          <div style={{ fontWeight: 700 }}>Turnos de caja</div>
          {d.turnos.map((f) => (
            <RRow key={f.l} l={f.l} r={f.r} />
          ))}
        </>
      ) : null}
    </ReciboWrap>
  );
}
