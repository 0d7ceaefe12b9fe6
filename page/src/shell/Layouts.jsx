// The wide layout (sidebar + content) and the narrow one (sticky header, menu panel, content).
import { Brand } from './Brand.jsx';
import { NavList } from './NavList.jsx';
import { ThemeBtn } from './ThemeBtn.jsx';
import { RateNoteMenu, RateNoteSidebar } from './RateNote.jsx';
import { botonContorno } from './look.js';

const sidebar = {
  width: 236,
  flexShrink: 0,
  boxSizing: 'border-box',
  borderRight: '1px solid var(--line)',
  padding: 18,
  background: 'var(--bg)',
  height: '100vh',
  position: 'sticky',
  top: 0,
  overflowY: 'auto',
  display: 'flex',
  flexDirection: 'column',
  gap: 18,
};

/**
 * `nav` holds what both layouts pass down: screen, unlocked, go, theme, setTheme, bcv, nombre, and
 * `caja`, who is at the register while a shift is open (or nothing).
 */
export function WideLayout({ nav, children }) {
  return (
    <div style={{ display: 'flex', minHeight: '100vh' }}>
      <aside data-testid="sidebar" style={sidebar}>
        <Brand nombre={nav.nombre} />
        <NavList screen={nav.screen} unlocked={nav.unlocked} go={nav.go} />
        <div style={{ marginTop: 'auto' }}>
          <ThemeBtn theme={nav.theme} setTheme={nav.setTheme} full />
        </div>
        <RateNoteSidebar bcv={nav.bcv} />
      </aside>
      <main style={{ flex: 1, minWidth: 0 }}>
        {nav.caja ?? null}
        <div style={{ padding: '30px 36px', maxWidth: 1180, margin: '0 auto' }}>{children}</div>
      </main>
    </div>
  );
}

const header = {
  position: 'sticky',
  top: 0,
  zIndex: 50,
  padding: '12px 16px',
  background: 'var(--bg)',
  borderBottom: '1px solid var(--line)',
  display: 'flex',
  alignItems: 'center',
  justifyContent: 'space-between',
  gap: 12,
};

const menuBtn = {
  ...botonContorno,
  color: 'var(--text)',
  fontSize: 16,
  padding: '7px 12px',
};

// Fixed below the header's first 60 pixels; the dialogs (level 60) stay above it.
const panel = {
  position: 'fixed',
  top: 60,
  left: 0,
  right: 0,
  bottom: 0,
  zIndex: 40,
  background: 'var(--bg)',
  padding: 16,
  overflowY: 'auto',
  animation: 'fadeUp .25s ease',
};

export function NarrowLayout({ nav, menuOpen, setMenuOpen, children }) {
  return (
    <div style={{ minHeight: '100vh' }}>
      <header data-testid="mobile-header" style={header}>
        <Brand nombre={nav.nombre} />
        <div style={{ display: 'flex', alignItems: 'center', gap: 8, flexShrink: 0 }}>
          <ThemeBtn theme={nav.theme} setTheme={nav.setTheme} />
          <button
            type="button"
            data-testid="menu-btn"
            style={menuBtn}
            aria-label={menuOpen ? 'Cerrar menú' : 'Abrir menú'}
            aria-expanded={menuOpen}
            onClick={() => setMenuOpen((v) => !v)}
          >
            {menuOpen ? '✕' : '☰'}
          </button>
        </div>
      </header>
      {nav.caja ?? null}
      {menuOpen && (
        <div data-testid="mobile-menu" style={panel}>
          <NavList screen={nav.screen} unlocked={nav.unlocked} go={nav.go} />
          <RateNoteMenu bcv={nav.bcv} />
        </div>
      )}
      <main style={{ padding: '18px 16px 60px', maxWidth: 720, margin: '0 auto' }}>{children}</main>
    </div>
  );
}
