// An on/off switch, drawn everywhere in place of the system's checkbox. It keeps no state: a
// click calls the action with the new value and the caller flips `on`. Inside a <label> the
// label's text names it and a click on that text flips it too; elsewhere give it a `label`.
// On, it takes the accent as every chosen tab, chip and range does.
export function Toggle({ on, onClick, onChange, label, ...rest }) {
  const act = onClick ?? onChange;
  const encendido = Boolean(on);
  return (
    <button
      type="button"
      role="switch"
      aria-checked={encendido}
      aria-label={label}
      {...rest}
      onClick={() => act?.(!encendido)}
      style={{
        position: 'relative',
        width: 42,
        height: 24,
        flexShrink: 0,
        padding: 0,
        boxSizing: 'border-box',
        border: `2px solid ${encendido ? 'var(--accent)' : 'var(--text4)'}`,
        borderRadius: 12,
        background: encendido ? 'var(--accent)' : 'var(--surface2)',
        cursor: 'pointer',
        transition: 'background .2s ease, border-color .2s ease',
      }}
    >
      <span
        style={{
          position: 'absolute',
          top: 3,
          left: encendido ? 21 : 3,
          width: 14,
          height: 14,
          borderRadius: '50%',
          background: encendido ? 'var(--on-accent)' : 'var(--text3)',
          transition: 'left .2s ease',
        }}
      />
    </button>
  );
}
