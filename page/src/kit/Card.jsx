// A panel; the caller's style (padding, layout) goes over the panel look.
const base = {
  background: 'var(--card)',
  border: '1px solid var(--line)',
  borderRadius: 16,
  boxShadow: 'var(--sh2)',
};

export function Card({ children, style, ...rest }) {
  return (
    <div {...rest} style={{ ...base, ...style }}>
      {children}
    </div>
  );
}
