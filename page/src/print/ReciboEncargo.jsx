// The order note: customer, delivery, what was ordered, payments and what is left to pay.
import { ReciboWrap, RRow, Regla, Piezas, LETRA } from './ReciboWrap.jsx';
import { docEncargo } from './recibos.js';

export function ReciboEncargo(props) {
  const d = docEncargo(props);
  return (
    <ReciboWrap negocio={props.negocio} perfil={props.perfil} titulo="Nota de encargo" footer="¡Gracias por su encargo!">
      {d.nota ? <div style={{ textAlign: 'center' }}>{d.nota}</div> : null}
      <div style={{ lineHeight: 1.7 }}>
        {d.detalles.map((f) => (
          <div key={f.l}>
            <b>{f.l}</b> <Piezas t={f.r} />
          </div>
        ))}
      </div>
      <Regla />
      <div>
        <b>Pedido:</b> {d.desc}
      </div>
      <Regla />
      {/* At the size of every figure line: a fractional size is laid out at its own width but
          printed rounded up, which ate the space before a deposit's amount. */}
      <div>
        <RRow l={d.precio.l} r={<b>{d.precio.r}</b>} />
        {d.abonos.map((f, k) => (
          <RRow key={k} l={f.l} r={f.r} />
        ))}
        <RRow l={d.abonado.l} r={d.abonado.r} />
      </div>
      <Regla solida />
      {d.pagado ? (
        <>
          <RRow l={d.resta.l} r={d.resta.r} />
          <div style={{ textAlign: 'center', fontWeight: 700, marginTop: 4 }}>✓ PAGADO COMPLETO</div>
        </>
      ) : (
        <>
          <RRow l={d.resta.l} r={d.resta.r} b style={{ fontSize: LETRA.resta }} />
          {d.restaBs ? <div style={{ textAlign: 'right' }}>{d.restaBs}</div> : null}
        </>
      )}
    </ReciboWrap>
  );
}
