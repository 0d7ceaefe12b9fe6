// Held in place of the PIN in force when the stored PIN cannot be read although the shop has
// records (a damaged value, or one brought by a file): no typed text opens with it and it never
// counts as "not yet chosen", so nobody at the counter can make a new PIN and walk in.

export const PIN_ILEGIBLE = Object.freeze({ ilegible: true });

export const TITULO_PIN_ILEGIBLE = 'Clave de dueño ilegible';

export const MENSAJE_PIN_ILEGIBLE =
  'La clave de dueño guardada está dañada y no se puede leer. Por seguridad, las secciones del dueño quedan ' +
  'cerradas y aquí no se puede crear una clave nueva. Para volver a entrar, cierra ZUMI y, en una terminal de ' +
  'esta misma cuenta, ejecuta «zumi --olvide-la-clave»: borra la clave (antes guarda una copia de seguridad y ' +
  'no toca ningún registro) y al volver a abrir ZUMI podrás crear una nueva. Los pasos están en el README, en ' +
  '«Si olvidaste la clave de dueño».';

// The entry form's "¿Olvidaste tu clave?" hint: the way back exists only outside the page,
// for whoever can use the computer's account.
export const TITULO_OLVIDO = '¿Olvidaste tu clave?';

export const AYUDA_OLVIDO =
  'Cierra ZUMI y, en una terminal de esta misma cuenta, ejecuta «zumi --olvide-la-clave». Borra la clave de ' +
  'dueño (antes guarda una copia de seguridad y no toca ningún registro); al volver a abrir ZUMI, la primera ' +
  'sección protegida te pide crear una clave nueva.';
