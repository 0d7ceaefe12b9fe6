// The heading of a screen. The title may come as `title` or as the children.
export function H({ title, children, sub }) {
  return (
    <div style={{ marginBottom: 18 }}>
      <h1 style={{ margin: 0, fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 26, lineHeight: 1.2 }}>
        {title ?? children}
      </h1>
      {sub ? (
        <p style={{ margin: '4px 0 0', color: 'var(--text3)', fontSize: 14, maxWidth: 620, lineHeight: 1.45 }}>{sub}</p>
      ) : null}
    </div>
  );
}
