// Calendar dates and times of day as every screen and print shows them, and the day and month
// boundaries the figures count from. One way to write each, the way a Venezuelan reads it at
// once: the date as day/month/year ("15/12/2026"), the time on the 12-hour clock ("4:30 pm"),
// a weekday in front where the day of the week matters ("mié 17/12/2026"). Dates typed as
// "YYYY-MM-DD" are read at local midnight, never as UTC, so the weekday matches the calendar.
// The month and weekday names are the program's own: the locale's vary between engines
// ("sep", "sept").
import { AMBAR, ROJO, VERDE } from './tonos.js';

const DIA_MS = 86400000;

export const MESES = ['enero', 'febrero', 'marzo', 'abril', 'mayo', 'junio', 'julio', 'agosto', 'septiembre', 'octubre',
  'noviembre', 'diciembre'];
/** Month labels of the reports' charts. */
export const MESES3 = ['Ene', 'Feb', 'Mar', 'Abr', 'May', 'Jun', 'Jul', 'Ago', 'Sep', 'Oct', 'Nov', 'Dic'];
/** Months in running text ("1–15 dic"). */
export const MESES_CORTOS = MESES3.map((m) => m.toLowerCase());
const DIAS = ['domingo', 'lunes', 'martes', 'miércoles', 'jueves', 'viernes', 'sábado'];
const DIAS_CORTOS = ['dom', 'lun', 'mar', 'mié', 'jue', 'vie', 'sáb'];

const dos = (n) => String(n).padStart(2, '0');

/** The moment of a stored time (milliseconds, or a Date); an unreadable one is the epoch's. */
export function aFecha(ts) {
  const d = ts instanceof Date ? new Date(ts.getTime()) : new Date(typeof ts === 'number' ? ts : Number(ts));
  return Number.isNaN(d.getTime()) ? new Date(0) : d;
}

/** "15/12/2026": the day, month and year of a moment, in local time. */
export const fechaNum = (ts) => {
  const d = aFecha(ts);
  return `${dos(d.getDate())}/${dos(d.getMonth() + 1)}/${d.getFullYear()}`;
};

/** "4:30 pm": the time of a moment on the 12-hour clock. */
export const horaDe = (ts) => {
  const d = aFecha(ts);
  return horaTxt(`${dos(d.getHours())}:${dos(d.getMinutes())}`);
};

/** "15/12/2026 · 4:30 pm". */
export const fechaHora = (ts) => `${fechaNum(ts)} · ${horaDe(ts)}`;

/** "05 de diciembre": a day in a period's title. */
export const diaDeMes = (ts) => {
  const d = aFecha(ts);
  return `${dos(d.getDate())} de ${MESES[d.getMonth()]}`;
};

/** "diciembre de 2026": a month in a period's title. */
export const mesDeAnio = (ts) => {
  const d = aFecha(ts);
  return `${MESES[d.getMonth()]} de ${d.getFullYear()}`;
};

/** "lunes, 14 de diciembre": the day a closing names (its stored `fecha`). */
export const diaLargo = (ts) => `${DIAS[aFecha(ts).getDay()]}, ${diaDeMes(ts)}`;

/** Local midnight starting the day of `now`. */
export const inicioDia = (now) => {
  const d = aFecha(now);
  return new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime();
};

/**
 * The first day of the month of `now` (milliseconds) at local midnight; an unreadable moment
 * counts as the epoch's. Inicio's month figures start here, and so does the first part of a
 * start's records.
 */
export function inicioMes(now) {
  const d = aFecha(now);
  return new Date(d.getFullYear(), d.getMonth(), 1).getTime();
}

/** Days of the calendar month of `now`, 28 to 31. */
export const diasDelMes = (now) => {
  const d = aFecha(now);
  return new Date(d.getFullYear(), d.getMonth() + 1, 0).getDate();
};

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

/** "mié 17/12/2026": a "YYYY-MM-DD" date with its weekday; an unreadable text is shown as it is. */
export function fechaTxt(fecha) {
  const d = medianocheLocal(fecha);
  if (!d) return typeof fecha === 'string' ? fecha : '';
  return `${DIAS_CORTOS[d.getDay()]} ${fechaNum(d)}`;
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
  if (typeof d !== 'number' || Number.isNaN(d)) return { t: '—', c: AMBAR };
  if (d < 0) return { t: 'VENCIDO', c: ROJO };
  if (d < 1) return { t: '¡HOY!', c: ROJO };
  if (d < 2) return { t: 'Mañana', c: AMBAR };
  if (d < 4) return { t: `En ${d} días`, c: AMBAR };
  return { t: `En ${d} días`, c: VERDE };
}
