// A time field that looks empty when it is: the web view draws an empty time field as a
// dimmed "12:30 p. m.", which reads as a time already set. Until a time is typed, or while
// the field has no focus, its parts are hidden and "Sin hora" shows in the placeholder colour.
export function CampoHora({ value, onChange, style, ...rest }) {
  const vacio = !value;
  return (
    <div className="campo-hora" data-vacio={vacio ? 'si' : undefined}>
      <input type="time" value={value} onChange={onChange} style={style} {...rest} />
      {vacio ? <span className="campo-hora-vacio" aria-hidden="true">Sin hora</span> : null}
    </div>
  );
}
