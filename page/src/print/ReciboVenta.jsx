// The sale receipt.
import { ReciboWrap, RRow, Regla, CajaEncabezado } from './ReciboWrap.jsx';
import { docVenta } from './recibos.js';

export function ReciboVenta(props) {
  const d = docVenta(props);
  return (
    <ReciboWrap negocio={props.negocio} perfil={props.perfil} titulo="Recibo de compra" footer="¡Gracias por su compra!">
      <CajaEncabezado>
        {d.encabezado.map((t, k) => (
          <div key={k}>{t}</div>
        ))}
        <div style={{ fontWeight: 700 }}>{d.origen}</div>
        {d.devuelta ? <div data-testid="recibo-devuelta" style={{ fontWeight: 700 }}>DEVUELTA</div> : null}
      </CajaEncabezado>
      {d.items.map((f, k) => (
        <RRow key={k} l={f.l} r={f.r} />
      ))}
      <Regla />
      {d.cifras.map((f) => (
        <RRow key={f.l} l={f.l} r={f.r} />
      ))}
      <Regla solida />
      <RRow l={d.total.l} r={d.total.r} b big />
      <RRow l={d.bolivares.l} r={d.bolivares.r} />
      {d.tasa ? <div data-testid="recibo-tasa" style={{ fontSize: 11, textAlign: 'right' }}>{d.tasa}</div> : null}
      <div style={{ fontSize: 11, marginTop: 6 }}>
        {d.pago.dividido ? (
          <>
            <div style={{ fontWeight: 700 }}>Forma de pago (dividido):</div>
            {d.pago.partes.map((f, k) => (
              <RRow key={k} l={f.l} r={f.r} style={{ fontSize: 11 }} />
            ))}
          </>
        ) : (
          <div>
            {'Forma de pago: '}
            <b>{d.pago.metodo}</b>
          </div>
        )}
        {d.efectivo.map((f) => (
          <RRow key={f.l} l={f.l} r={f.r} style={{ fontSize: 11 }} />
        ))}
      </div>
    </ReciboWrap>
  );
}
