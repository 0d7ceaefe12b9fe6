// A shift's report on the roll: who and when, each currency of the drawer counted on its own,
// the other methods to check against the bank and the card terminal.
import { ReciboWrap, RRow, Regla, CajaEncabezado, Piezas } from './ReciboWrap.jsx';
import { docTurno } from './recibos.js';

export function ReciboTurno(props) {
  const d = docTurno(props);
  return (
    <ReciboWrap negocio={props.negocio} perfil={props.perfil} titulo="Cierre de caja (turno)">
      <CajaEncabezado>
        {d.encabezado.map((t, k) => (
          <div key={k}>{t}</div>
        ))}
        <div><Piezas t={d.conteo} /></div>
      </CajaEncabezado>
      {d.monedas.map((m, k) => (
        <div key={m.moneda} data-testid={`turno-${m.moneda}`}>
          {k > 0 ? <Regla /> : null}
          <div style={{ fontWeight: 700 }}>{m.titulo}</div>
          {m.filas.map((f) => (
            <RRow key={f.l} l={f.l} r={f.r} />
          ))}
          <Regla solida />
          <RRow {...m.esperado} />
          <RRow {...m.contado} />
          <RRow l={m.diferencia.l} r={m.diferencia.r} b big />
        </div>
      ))}
      {d.otros.length > 0 ? (
        <>
          <Regla />
          <div style={{ fontWeight: 700 }}>Otros métodos</div>
          {d.otros.map((f) => (
            <RRow key={f.l} l={f.l} r={f.r} />
          ))}
        </>
      ) : null}
    </ReciboWrap>
  );
}
