// The printed price menu: sections by category, the price texts and the header and footer lines.
import { fmt, bs, usd } from '../kit/format.js';
import { leerPerfil } from '../settings/defaults.js';
import { numero } from '../readers/leer.js';
import { catDe } from './leer.js';

export const MONEDAS = Object.freeze([
  { id: 'usd', texto: 'Solo $' },
  { id: 'bs', texto: 'Solo Bs' },
  { id: 'ambos', texto: '$ y Bs' },
]);

/** Products grouped by category: categories by first occurrence, products in list order. */
export function seccionesMenu(productos) {
  const porCat = new Map();
  for (const p of productos) {
    const cat = catDe(p);
    if (!porCat.has(cat)) porCat.set(cat, []);
    porCat.get(cat).push(p);
  }
  return [...porCat].map(([cat, lista]) => ({ cat, productos: lista }));
}

/** The price of a product in the chosen currency at rate `bcv`. */
export function precioMenu(p, moneda, bcv) {
  const dolares = usd(numero(p.price));
  const bolivares = bs(numero(p.price) * numero(bcv));
  if (moneda === 'bs') return bolivares;
  if (moneda === 'ambos') return `${dolares} · ${bolivares}`;
  return dolares;
}

export function pieMenu(moneda, bcv) {
  const tasa = moneda === 'usd' ? '' : `Tasa del día: ${bs(numero(bcv))}/$ · `;
  return `${tasa}Precios sujetos a cambio.`;
}

/** The business header: name (or "Menú"), its details line, and its logo when it has one. */
export function cabeceraMenu(perfil) {
  const p = leerPerfil(perfil);
  const detalles = [p.rif ? `RIF ${p.rif}` : '', p.dir, p.tel].filter((x) => x.trim() !== '');
  return { nombre: p.nombre.trim() ? p.nombre : 'Menú', detalles: detalles.join(' · '), logo: p.logo };
}

export const tituloMenu = (t) => (typeof t === 'string' && t.trim() ? t : 'Carta');

/** The products that go on the page: those not excluded, in list order. */
export const incluidos = (productos, excluidos) => productos.filter((p) => !excluidos.has(p.id));
