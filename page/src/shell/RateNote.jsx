// The rate in force, as the sidebar and the narrow menu remind it.
import { fmt } from '../kit/format.js';

const fuerte = { fontWeight: 700, color: 'var(--text3)' };

/** Sidebar form: three centred lines. */
export function RateNoteSidebar({ bcv }) {
  return (
    <div style={{ textAlign: 'center', fontSize: 11, color: 'var(--text4)', lineHeight: 1.5 }}>
      <div>Tasa BCV</div>
      <div style={fuerte}>Bs {fmt(bcv)} / $</div>
      <div style={{ fontSize: 10 }}>se edita en 🔒 Administrador</div>
    </div>
  );
}

/** Narrow menu form: one line under the navigation list. */
export function RateNoteMenu({ bcv }) {
  return (
    <div style={{ marginTop: 16, textAlign: 'center', fontSize: 12, color: 'var(--text4)' }}>
      Tasa BCV: <b style={fuerte}>Bs {fmt(bcv)} / $</b> · se edita en 🔒 Administrador
    </div>
  );
}
