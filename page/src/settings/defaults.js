// The three business settings records, their defaults, and how readers see a stored
// record that lacks fields or holds them in the wrong type.
import { esRegistro, numero } from '../readers/leer.js';
import { numCampo } from '../kit/campos.js';

// `codigoPais`: the country calling code that WhatsApp reminders put before a local number.
// `papel`: "Ancho del papel", the receipt printer's roll in mm ("80" or "58").
export const PERFIL_DEFAULT = Object.freeze({ nombre: '', rif: '', tel: '', dir: '', ig: '', logo: '', codigoPais: '58', papel: '80' });
export const TAXCFG_DEFAULT = Object.freeze({ ivaPct: 16, ivaOn: false, servPct: 10, servOn: false });
export const EMPAQUE_DEFAULT = Object.freeze({ modo: 'cobrar', precio: 0.5 });

/** The shop profile with every field as text; a missing or non-text field is its default. */
export function leerPerfil(p) {
  const r = esRegistro(p) ? p : {};
  const leido = { ...r };
  for (const campo of Object.keys(PERFIL_DEFAULT)) leido[campo] = typeof r[campo] === 'string' ? r[campo] : PERFIL_DEFAULT[campo];
  return leido;
}

/**
 * The tax settings as the register uses them: IVA only when `ivaOn` is exactly true, the
 * rate read as a number (16 when absent). The service fields are stored only and pass
 * through as they are.
 */
export function leerTaxCfg(t) {
  const r = esRegistro(t) ? t : {};
  return {
    servPct: TAXCFG_DEFAULT.servPct,
    servOn: TAXCFG_DEFAULT.servOn,
    ...r,
    // A rate below 0 would take money off every sale: it counts as no IVA.
    ivaPct: r.ivaPct === undefined ? TAXCFG_DEFAULT.ivaPct : Math.max(0, numero(r.ivaPct)),
    ivaOn: r.ivaOn === true,
  };
}

/**
 * Price of one box in dollars: the editor keeps the typed text; empty, not a number or below
 * 0 (a charge that would lower the total) is 0.
 */
export function precioEmpaque(e) {
  if (!esRegistro(e)) return 0;
  // Typed with the comma ("0,75") as every amount is.
  return Math.max(0, typeof e.precio === 'string' ? numCampo(e.precio) : numero(e.precio));
}
