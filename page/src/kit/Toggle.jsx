// An on/off switch. It keeps no state: a click calls the action and the caller flips `on`.
export function Toggle({ on, onClick, onChange }) {
  const act = onClick ?? onChange;
  return (
    <button
      type="button"
      role="switch"
      aria-checked={Boolean(on)}
      aria-label="toggle"
      onClick={() => act?.()}
      style={{
        position: 'relative',
        width: 42,
        height: 24,
        flexShrink: 0,
        padding: 0,
        border: 'none',
        borderRadius: 12,
        background: on ? '#2ED8A3' : 'var(--line)',
        cursor: 'pointer',
        transition: 'background .2s ease',
      }}
    >
      <span
        style={{
          position: 'absolute',
          top: 3,
          left: on ? 21 : 3,
          width: 18,
          height: 18,
          borderRadius: '50%',
          background: '#fff',
          transition: 'left .2s ease',
        }}
      />
    </button>
  );
}
