// The payment methods as the finance screens read them: the register's table, with the
// lookup finance needs beside it.
import { PAY, metodoDe, nombreMetodo } from '../selling/pay.js';

export { PAY, nombreMetodo };

/** The table row of a stored method key, or null for a key it does not hold ("mixto", "fijo"…). */
export const metodoPAY = (m) => metodoDe(m) ?? null;
