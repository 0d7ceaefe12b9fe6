// Geometry of the three report charts, as plain data the chart components draw: view box,
// grid lines with their labels, bars or points, and tool tips.
import { fmt, alCentavo, usd } from '../kit/format.js';
import { _km } from './reportes.js';
import { ROJO } from '../kit/tonos.js';

const marco = (W, H, pl, pr, pt, pb) => ({ W, H, pl, pr, pt, pb, iw: W - pl - pr, ih: H - pt - pb });
const escalaY = (m, low, high) => (v) => m.pt + m.ih - ((v - low) / (high - low)) * m.ih;
const rejilla = (valores, y, x) => valores.map((v) => ({ v, y: y(v), x, label: _km(v) }));
const maximo = (valores) => valores.reduce((a, b) => Math.max(a, b), -Infinity);

/**
 * The size a chart is drawn at in a card `ancho` pixels wide: its own view box while the card
 * is as wide; in a narrower card one unit per pixel, so that its labels keep their size and
 * stay inside, at its own aspect ratio but never lower than 180 pixels (a chart squeezed to its
 * aspect ratio on a phone is a strip too low to read).
 */
export function tamanoGrafico(ancho, W, H) {
  if (!(ancho > 0) || ancho >= W) return { W, H };
  return { W: Math.round(ancho), H: Math.max(180, Math.round((ancho * H) / W)) };
}

/** Monthly cash flow: money in and money out side by side for each month. */
export function svgGrouped(meses, { W = 1000, H = 280 } = {}) {
  const m = marco(W, H, 46, 12, 14, 28);
  const n = Math.max(1, meses.length);
  const high = Math.max(1, maximo(meses.flatMap((r) => [r.entro, r.salio]))) * 1.12;
  const low = 0;
  const y = escalaY(m, low, high);
  const grid = rejilla([0, 1, 2, 3, 4].map((i) => low + ((high - low) * i) / 4), y, m.pl - 8);
  const gw = m.iw / n;
  const bw = Math.min(24, gw * 0.3);
  const alto = (v) => Math.max(2, (v / high) * m.ih);
  const grupos = meses.map((r, i) => {
    const cx = m.pl + gw * i + gw / 2;
    return {
      cx,
      label: r.label,
      barras: [
        { x: cx - bw - 3, y: y(r.entro), w: bw, h: alto(r.entro), fill: 'var(--green)', tip: `${r.label} · Entró ${usd(r.entro)}` },
        { x: cx + 3, y: y(r.salio), w: bw, h: alto(r.salio), fill: ROJO, tip: `${r.label} · Salió ${usd(r.salio)}` },
      ],
    };
  });
  return { ...m, low, high, grid, grupos };
}

/** Monthly net profit: one bar per month from the zero line, the current month in front. */
export function svgNeta(meses, { W = 760, H = 250 } = {}) {
  const m = marco(W, H, 46, 12, 18, 28);
  const n = Math.max(1, meses.length);
  const valores = meses.map((r) => r.neta);
  const low = Math.min(0, ...valores);
  const high = Math.max(1, maximo(valores));
  const y = escalaY(m, low, high);
  const grid = rejilla([0, 1, 2, 3, 4].map((i) => low + ((high - low) * i) / 4), y, m.pl - 8);
  const gw = m.iw / n;
  const bw = Math.min(32, gw * 0.5);
  const y0 = y(0);
  const barras = meses.map((r, i) => {
    const cx = m.pl + gw * i + gw / 2;
    // A month that breaks even to the cent is a flat green $0.00, not a red −$0.00.
    const v = alCentavo(r.neta) === 0 ? 0 : r.neta;
    const actual = i === meses.length - 1;
    const top = v >= 0 ? y(v) : y0;
    const h = Math.max(2, Math.abs(y(v) - y0));
    return {
      cx, x: cx - bw / 2, y: top, w: bw, h, label: r.label, actual,
      fill: v >= 0 ? 'var(--green)' : ROJO,
      opacity: actual ? 1 : 0.6,
      tip: `${r.label} · Ganancia neta ${usd(v)}`,
      valor: actual ? { x: cx, y: top - 7, txt: `${usd(v)}` } : null,
    };
  });
  return { ...m, low, high, y0, grid, barras };
}

const r1 = (v) => Math.round(v * 10) / 10;

/** Daily sales of the last 14 days: a line with the area under it. */
export function svgDaily(dias, { W = 560, H = 210 } = {}) {
  const m = marco(W, H, 36, 10, 12, 22);
  const low = 0;
  const high = Math.max(1, maximo(dias.map((d) => d.valor))) * 1.14;
  const y = escalaY(m, low, high);
  const grid = rejilla([0, 1, 2, 3].map((i) => (high * i) / 3), y, m.pl - 7);
  const ultimo = Math.max(1, dias.length - 1);
  const puntos = dias.map((d, i) => ({
    x: r1(m.pl + (i / ultimo) * m.iw),
    y: r1(y(d.valor)),
    tip: `${d.dia}/${d.mes} · ${usd(d.valor)}`,
  }));
  const linea = puntos.map((p, i) => `${i ? 'L' : 'M'}${p.x} ${p.y}`).join(' ');
  const fondo = r1(m.pt + m.ih);
  const area = puntos.length ? `${linea} L${puntos[puntos.length - 1].x} ${fondo} L${puntos[0].x} ${fondo} Z` : '';
  return { ...m, low, high, grid, puntos, linea, area, hoy: puntos[puntos.length - 1] ?? null };
}
