// A small chip tinted with its colour; `color` must be a six-digit hex colour ("#RRGGBB"),
// since the background appends an alpha byte to it.
export function Badge({ children, color, style }) {
  return (
    <span
      style={{
        display: 'inline-block',
        fontSize: 11,
        fontWeight: 700,
        padding: '3px 9px',
        borderRadius: 7,
        color,
        background: `${color}1F`,
        whiteSpace: 'nowrap',
        lineHeight: 1.35,
        ...style,
      }}
    >
      {children}
    </span>
  );
}
