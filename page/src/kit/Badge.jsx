import { tinte, tono } from './tonos.js';

// A small chip tinted with its colour, drawn in the theme's shade of it (tono).
export function Badge({ children, color, style }) {
  return (
    <span
      style={{
        display: 'inline-block',
        fontSize: 11,
        fontWeight: 700,
        padding: '3px 9px',
        borderRadius: 7,
        color: tono(color),
        background: tinte(color, 12),
        whiteSpace: 'nowrap',
        lineHeight: 1.35,
        ...style,
      }}
    >
      {children}
    </span>
  );
}
