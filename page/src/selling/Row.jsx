// One figure line: the label at the left in the muted colour, the value at the right.
export function Row({ l, r, style, ...rest }) {
  return (
    <div {...rest} style={{ display: 'flex', justifyContent: 'space-between', alignItems: 'baseline', gap: 10, padding: '3px 0',
      fontSize: 13.5, ...style }}>
      <span style={{ color: 'var(--text3)' }}>{l}</span>
      <span style={{ color: 'var(--text)', fontWeight: 600, whiteSpace: 'nowrap' }}>{r}</span>
    </div>
  );
}
