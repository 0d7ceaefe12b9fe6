// Dates and times of records as the finance screens write them (local time).
export { diaMesCorto, horaMinuto, inicioDia } from '../kit/dates.js';

const MESES = ['enero', 'febrero', 'marzo', 'abril', 'mayo', 'junio', 'julio', 'agosto', 'septiembre', 'octubre',
  'noviembre', 'diciembre'];
/** Month labels of the reports. */
export const MESES3 = ['Ene', 'Feb', 'Mar', 'Abr', 'May', 'Jun', 'Jul', 'Ago', 'Sep', 'Oct', 'Nov', 'Dic'];

const dos = (n) => String(n).padStart(2, '0');
const fecha = (ts) => {
  const d = new Date(typeof ts === 'number' ? ts : Number(ts));
  return Number.isNaN(d.getTime()) ? new Date(0) : d;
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

export { inicioMes } from '../kit/dates.js';

/** Days of the calendar month of `now`, 28 to 31. */
export const diasDelMes = (now) => {
  const d = fecha(now);
  return new Date(d.getFullYear(), d.getMonth() + 1, 0).getDate();
};
