// Calendar dates ("YYYY-MM-DD") and times of day ("HH:MM") as the screens show them.
// Dates are read at local midnight, never as UTC, so the weekday matches the calendar.

const DIA_MS = 86400000;

// The program's own month abbreviations: the locale's vary between engines ("sep", "sept").
const MESES_CORTOS = ['ene', 'feb', 'mar', 'abr', 'may', 'jun', 'jul', 'ago', 'sep', 'oct', 'nov', 'dic'];

/** "05 dic": the two-digit day and the abbreviated month of a date, in local time. */
export const diaMes = (d) => `${String(d.getDate()).padStart(2, '0')} ${MESES_CORTOS[d.getMonth()]}`;

const dos = (n) => String(n).padStart(2, '0');
// A record's moment as a date; an unreadable one counts as the epoch's.
const momento = (ts) => {
  const d = new Date(typeof ts === 'number' ? ts : Number(ts));
  return Number.isNaN(d.getTime()) ? new Date(0) : d;
};

/** "05 dic" of a moment (milliseconds). */
export const diaMesCorto = (ts) => diaMes(momento(ts));

/** "14:05": two-digit hour (24 h) and minute of a moment. */
export const horaMinuto = (ts) => {
  const d = momento(ts);
  return `${dos(d.getHours())}:${dos(d.getMinutes())}`;
};

/** Local midnight starting the day of `now`. */
export const inicioDia = (now) => {
  const d = momento(now);
  return new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime();
};

/**
 * The first day of the month of `now` (milliseconds) at local midnight; an unreadable moment
 * counts as the epoch's. Inicio's month figures start here, and so does the first part of a
 * start's records.
 */
export function inicioMes(now) {
  const leido = new Date(typeof now === 'number' ? now : Number(now));
  const d = Number.isNaN(leido.getTime()) ? new Date(0) : leido;
  return new Date(d.getFullYear(), d.getMonth(), 1).getTime();
}

/** Local midnight of a "YYYY-MM-DD" text, or null when the text is not a real date. */
export function medianocheLocal(fecha) {
  const m = typeof fecha === 'string' ? /^(\d{4})-(\d{2})-(\d{2})$/.exec(fecha.trim()) : null;
  if (!m) return null;
  const [a, mes, dia] = [Number(m[1]), Number(m[2]) - 1, Number(m[3])];
  const d = new Date(2000, 0, 1);
  d.setFullYear(a, mes, dia); // setFullYear keeps years below 100 as they are
  d.setHours(0, 0, 0, 0);
  // 2025-02-30 would roll over into March; such a text is not a date.
  if (d.getFullYear() !== a || d.getMonth() !== mes || d.getDate() !== dia) return null;
  return d;
}

/**
 * Whole days from today to `fecha` (yesterday −1, today 0, tomorrow 1); NaN when
 * either date is unreadable. Rounding absorbs the 23- and 25-hour days of clock changes.
 */
export function diasPara(fecha, hoy = new Date()) {
  const destino = medianocheLocal(fecha);
  const h = hoy instanceof Date ? hoy : new Date(hoy);
  if (!destino || Number.isNaN(h.getTime())) return NaN;
  const inicioHoy = new Date(h.getFullYear(), h.getMonth(), h.getDate());
  return Math.round((destino - inicioHoy) / DIA_MS);
}

/** Short Spanish date, e.g. "lun, 05 ene"; an unreadable text is shown as it is. */
export function fechaTxt(fecha) {
  const d = medianocheLocal(fecha);
  if (!d) return typeof fecha === 'string' ? fecha : '';
  // Made per call so it always follows the current local zone.
  return new Intl.DateTimeFormat('es-ES', { weekday: 'short', day: '2-digit', month: 'short' }).format(d);
}

/** 12-hour text of "HH:MM": "15:05" → "3:05 pm", "00:30" → "12:30 am"; empty stays empty. */
export function horaTxt(h) {
  if (h === undefined || h === null || h === '') return '';
  const texto = String(h);
  const m = /^\s*(\d{1,2}):(\d{1,2})/.exec(texto);
  if (!m) return texto;
  const hora = Number(m[1]);
  const sufijo = hora >= 12 ? 'pm' : 'am';
  return `${hora % 12 || 12}:${m[2].padStart(2, '0')} ${sufijo}`;
}

/** Delivery chip for `d` days to go (from diasPara): text `t` and colour `c`. */
export function badgeEntrega(d) {
  if (typeof d !== 'number' || Number.isNaN(d)) return { t: '—', c: '#F5A623' };
  if (d < 0) return { t: 'VENCIDO', c: '#E5484D' };
  if (d < 1) return { t: '¡HOY!', c: '#E5484D' };
  if (d < 2) return { t: 'Mañana', c: '#F5A623' };
  if (d < 4) return { t: `En ${d} días`, c: '#F5A623' };
  return { t: `En ${d} días`, c: '#2ED8A3' };
}
