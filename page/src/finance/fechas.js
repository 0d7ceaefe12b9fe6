// Dates and times of records as the finance screens write them (local time).
import { diaMes } from '../kit/dates.js';

const MESES = ['enero', 'febrero', 'marzo', 'abril', 'mayo', 'junio', 'julio', 'agosto', 'septiembre', 'octubre',
  'noviembre', 'diciembre'];
/** Month labels of the reports. */
export const MESES3 = ['Ene', 'Feb', 'Mar', 'Abr', 'May', 'Jun', 'Jul', 'Ago', 'Sep', 'Oct', 'Nov', 'Dic'];

const dos = (n) => String(n).padStart(2, '0');
const fecha = (ts) => {
  const d = new Date(typeof ts === 'number' ? ts : Number(ts));
  return Number.isNaN(d.getTime()) ? new Date(0) : d;
};

/** "05 dic": two-digit day and abbreviated month. */
export const diaMesCorto = (ts) => diaMes(fecha(ts));

/** "14:05": two-digit hour (24 h) and minute. */
export const horaMinuto = (ts) => {
  const d = fecha(ts);
  return `${dos(d.getHours())}:${dos(d.getMinutes())}`;
};

/** "05 de diciembre". */
export const diaDeMes = (ts) => {
  const d = fecha(ts);
  return `${dos(d.getDate())} de ${MESES[d.getMonth()]}`;
};

/** "diciembre de 2026". */
export const mesDeAnio = (ts) => {
  const d = fecha(ts);
  return `${MESES[d.getMonth()]} de ${d.getFullYear()}`;
};

/** Local midnight starting the day of `now`. */
export const inicioDia = (now) => {
  const d = fecha(now);
  return new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime();
};

export { inicioMes } from '../kit/dates.js';

/** Days of the calendar month of `now`, 28 to 31. */
export const diasDelMes = (now) => {
  const d = fecha(now);
  return new Date(d.getFullYear(), d.getMonth() + 1, 0).getDate();
};
