// A small key cap that hints at a keyboard shortcut beside the control it works.
const estilo = {
  display: 'inline-block',
  minWidth: 14,
  padding: '0 5px',
  borderRadius: 5,
  border: '1px solid var(--line)',
  background: 'var(--surface2)',
  color: 'var(--text3)',
  fontSize: 10.5,
  fontWeight: 700,
  lineHeight: '17px',
  textAlign: 'center',
  whiteSpace: 'nowrap',
};

export function Tecla({ children, style }) {
  return (
    <kbd data-testid="atajo" style={{ ...estilo, fontFamily: 'inherit', ...style }}>
      {children}
    </kbd>
  );
}
