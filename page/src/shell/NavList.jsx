// One button per NAV row; owner-only rows carry a lock while the application is locked.
import { NAV } from './nav.js';
import { ROSA } from './look.js';

const lista = { display: 'flex', flexDirection: 'column', gap: 4 };

function estiloFila(activa) {
  return {
    display: 'flex',
    alignItems: 'center',
    gap: 11,
    width: '100%',
    padding: '11px 13px',
    borderRadius: 11,
    border: 'none',
    textAlign: 'left',
    fontSize: 14.5,
    fontFamily: 'inherit',
    cursor: 'pointer',
    transition: 'all .2s',
    background: activa ? ROSA : 'transparent',
    color: activa ? '#0B1018' : 'var(--text2)',
    fontWeight: activa ? 700 : 500,
  };
}

function estiloIcono(activa) {
  return {
    width: 30,
    height: 30,
    borderRadius: 9,
    fontSize: 15,
    flexShrink: 0,
    display: 'flex',
    alignItems: 'center',
    justifyContent: 'center',
    background: activa ? 'rgba(11,16,24,.18)' : 'rgba(232,116,155,.12)',
  };
}

const candado = { fontSize: 11, opacity: 0.5 };

export function NavList({ screen, unlocked, go }) {
  return (
    <nav style={lista}>
      {NAV.map((n) => {
        const activa = n.id === screen;
        return (
          <button
            key={n.id}
            type="button"
            data-nav={n.id}
            aria-current={activa ? 'page' : undefined}
            style={estiloFila(activa)}
            onClick={() => go(n.id)}
          >
            <span style={estiloIcono(activa)} aria-hidden="true">
              {n.icon}
            </span>
            <span style={{ flex: 1 }}>{n.label}</span>
            {n.ownerOnly && !unlocked && (
              <span style={candado} aria-label="protegido">
                🔒
              </span>
            )}
          </button>
        );
      })}
    </nav>
  );
}
