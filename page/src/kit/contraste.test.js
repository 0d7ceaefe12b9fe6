// Both palettes of the style sheet, read from the sheet itself: every text colour on the
// surfaces that hold text meets WCAG AA (4.5:1), in the dark and the light theme.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

const hoja = readFileSync(new URL('./styles.css', import.meta.url), 'utf8');

function variables(selector) {
  const i = hoja.indexOf(`${selector} {`);
  assert.ok(i >= 0, selector);
  const bloque = hoja.slice(i, hoja.indexOf('}', i));
  return Object.fromEntries([...bloque.matchAll(/--([\w-]+):\s*(#[0-9A-Fa-f]{6})\s*;/g)].map((m) => [m[1], m[2]]));
}
const OSCURO = variables(':root');
const CLARO = { ...OSCURO, ...variables(':root[data-theme="light"]') };

function luminancia(hex) {
  const [r, g, b] = [1, 3, 5].map((k) => parseInt(hex.slice(k, k + 2), 16) / 255)
    .map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4));
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
export function contraste(a, b) {
  const [x, y] = [luminancia(a), luminancia(b)].sort((m, n) => n - m);
  return (x + 0.05) / (y + 0.05);
}

// Text colour, surfaces it is drawn on, the least contrast it needs.
const PARES = [
  ...['text', 'text2', 'text3', 'text4', 'accent', 'warm', 'green', 'ok', 'warn', 'danger', 'neutro'].map((t) => [t, ['bg', 'card'], 4.5]),
  ...['text', 'text2', 'text3', 'text4'].map((t) => [t, ['surface2'], 4.5]),
  ['on-accent', ['accent'], 4.5],
  ['on-danger', ['danger'], 4.5],
  ['focus', ['bg', 'card', 'surface2'], 3],
  // A chosen tab, chip, range or switch (the accent) beside the unchosen ones and the fields.
  ['accent', ['surface2'], 3],
  // An off switch: its rim and knob on the field colour.
  ['text4', ['surface2'], 3],
];

test('contrast table: every text and mark of both themes meets AA', () => {
  const fallos = [];
  for (const [nombre, tema] of [['oscuro', OSCURO], ['claro', CLARO]]) {
    for (const [texto, fondos, minimo] of PARES) {
      for (const fondo of fondos) {
        assert.ok(tema[texto] && tema[fondo], `${nombre}: --${texto} and --${fondo} are defined`);
        const c = contraste(tema[texto], tema[fondo]);
        if (c < minimo) fallos.push(`${nombre}: --${texto} ${tema[texto]} on --${fondo} ${tema[fondo]} is ${c.toFixed(2)}:1, below ${minimo}`);
      }
    }
  }
  assert.deepEqual(fallos, []);
});

// A colour laid `pct` per cent over a surface, as the kit's tinte() draws a chip's background.
function sobre(color, fondo, pct) {
  const canal = (h, k) => parseInt(h.slice(k, k + 2), 16);
  return `#${[1, 3, 5].map((k) => Math.round(canal(color, k) * (pct / 100) + canal(fondo, k) * (1 - pct / 100))
    .toString(16).padStart(2, '0')).join('')}`;
}

test('a chip\'s text reads on its own tint, on the panels and on the fields', () => {
  const fallos = [];
  for (const [nombre, tema] of [['oscuro', OSCURO], ['claro', CLARO]]) {
    for (const texto of ['accent', 'warm', 'ok', 'warn', 'danger', 'neutro']) {
      for (const fondo of ['bg', 'card', 'surface2']) {
        const c = contraste(tema[texto], sobre(tema[texto], tema[fondo], 12));
        if (c < 4.5) fallos.push(`${nombre}: --${texto} on its tint over --${fondo} is ${c.toFixed(2)}:1`);
      }
    }
  }
  assert.deepEqual(fallos, []);
});

test('the dark text of the primary buttons reads on both ends of their pink gradient', () => {
  for (const fondo of ['#E8749B', '#F2A6C0']) assert.ok(contraste('#0B1018', fondo) >= 4.5, fondo);
});

test('the contrast of known pairs', () => {
  assert.equal(contraste('#000000', '#FFFFFF').toFixed(1), '21.0');
  assert.equal(contraste('#2ED8A3', '#FFFFFF').toFixed(1), '1.8'); // the old success green on white
});
