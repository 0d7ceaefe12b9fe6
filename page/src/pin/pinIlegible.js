// Held in place of the PIN in force when the stored PIN cannot be read although the shop has
// records (a damaged value, or one brought by a file): no typed text opens with it and it never
// counts as "not yet chosen", so nobody at the counter can make a new PIN and walk in.

export const PIN_ILEGIBLE = Object.freeze({ ilegible: true });

export const TITULO_PIN_ILEGIBLE = 'Clave de dueño ilegible';

export const MENSAJE_PIN_ILEGIBLE =
  'La clave de dueño guardada está dañada y no se puede leer. Por seguridad, las secciones del dueño quedan ' +
  'cerradas y aquí no se puede crear una clave nueva. Para volver a entrar hay que restaurar una copia de ' +
  'seguridad desde la línea de comandos, con la app cerrada: los pasos están en el README, en «Si la clave de ' +
  'dueño no se puede leer».';
