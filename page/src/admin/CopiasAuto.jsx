// The automatic-backup widget of the administrator screen: back up now, list and restore.
import { useEffect, useState } from 'react';
import { backupLabel, backupList, doBackup, hasBridge, restoreBackup } from '../store/index.js';
import { digerirPinPlano } from '../pin/pinArchivo.js';
import { CARPETAS_ANTES, CARPETA_HISTORIAL, gruposDeCopias } from '../store/gruposCopias.js';
import { confirmar } from '../kit/dialogo.jsx';
const CONFIRM_RESTORE =
  '¿Restaurar esta copia automática? Se reemplazan los datos actuales y la app se recarga. Antes se guarda una ' +
  'copia de los datos actuales, en «Antes de restaurar».';

const wrap = { borderTop: '1px solid var(--line)', marginTop: 14, paddingTop: 12 };
const intro = { fontSize: 13, color: 'var(--text3)', marginBottom: 10 };
const actions = { display: 'flex', alignItems: 'center', gap: 10, flexWrap: 'wrap' };
const backupBtn = {
  background: 'var(--surface2)',
  border: '1px solid var(--line)',
  color: 'var(--text2)',
  borderRadius: 10,
  padding: '8px 14px',
  fontSize: 13,
  fontWeight: 700,
  fontFamily: 'inherit',
  cursor: 'pointer',
};
const statusTxt = { fontSize: 12.5, color: 'var(--text3)' };
const list = { display: 'flex', flexDirection: 'column', gap: 5, marginTop: 12 };
const row = { display: 'flex', alignItems: 'center', justifyContent: 'space-between', gap: 10 };
const label = { fontSize: 13, color: 'var(--text2)' };
const groupTitle = { fontSize: 12, fontWeight: 700, color: 'var(--text3)', marginTop: 10, textTransform: 'uppercase' };
const smallBtn = {
  background: 'transparent',
  border: '1px solid var(--line)',
  color: 'var(--text2)',
  borderRadius: 8,
  padding: '4px 10px',
  fontSize: 12,
  fontWeight: 600,
  fontFamily: 'inherit',
  cursor: 'pointer',
};

export default function CopiasAuto() {
  const [recientes, setRecientes] = useState([]);
  const [historial, setHistorial] = useState([]);
  const [antes, setAntes] = useState({});
  const [estado, setEstado] = useState('');

  // A failed listing keeps the list as it was.
  const refrescar = () => {
    backupList().then((l) => {
      if (l) setRecientes(l);
    });
    backupList(CARPETA_HISTORIAL).then((l) => {
      if (l) setHistorial(l);
    });
    for (const { carpeta } of CARPETAS_ANTES) {
      backupList(carpeta).then((l) => {
        if (l) setAntes((a) => ({ ...a, [carpeta]: l }));
      });
    }
  };

  useEffect(() => {
    if (hasBridge) refrescar();
  }, []);

  if (!hasBridge) return null;

  const respaldar = async () => {
    setEstado('Guardando…');
    const ok = await doBackup();
    setEstado(ok ? 'Copia guardada ✓' : 'No se pudo');
    refrescar();
  };

  const restaurar = async (nombre, carpeta) => {
    if (!(await confirmar({ titulo: 'Restaurar copia', texto: CONFIRM_RESTORE, verbo: 'Restaurar', peligro: true }))) return;
    // On success the page reloads; only a failure stays to be told.
    // A plain PIN of an older backup is stored as its digest, never in clear.
    if (!(await restoreBackup(nombre, digerirPinPlano, carpeta))) setEstado('No se pudo leer la copia');
  };
  const grupos = gruposDeCopias(recientes, historial, antes);

  return (
    <div style={wrap}>
      <div style={intro}>Copias automáticas guardadas en este equipo (se hacen solas al usar la app).</div>
      <div style={actions}>
        <button type="button" style={backupBtn} onClick={respaldar} data-testid="respaldar-ahora">
          Respaldar ahora
        </button>
        {estado && (
          <span style={statusTxt} data-testid="copias-estado">
            {estado}
          </span>
        )}
      </div>
      {grupos.map((grupo) => (
        <div key={grupo.titulo} style={list} data-grupo-copias={grupo.titulo}>
          <div style={groupTitle}>{grupo.titulo}</div>
          {grupo.nombres.map((nombre) => (
            <div key={nombre} style={row}>
              <span style={label}>{backupLabel(nombre)}</span>
              <button
                type="button"
                style={smallBtn}
                onClick={() => restaurar(nombre, grupo.carpeta)}
                data-copia={nombre}
                data-carpeta={grupo.carpeta ?? undefined}
              >
                Restaurar
              </button>
            </div>
          ))}
        </div>
      ))}
    </div>
  );
}

export { CopiasAuto };
