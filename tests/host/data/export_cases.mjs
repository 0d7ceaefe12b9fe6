// Writes export_cases.json: stores as the records keep them, each with the export file the
// page's JSON.stringify({app, v, fecha, data}, null, 1) makes of it. The host's export must
// give the same bytes. Run again after changing a case: node tests/host/data/export_cases.mjs
import { writeFileSync } from 'node:fs';

const KEYS = ['dulce_perfil', 'dulce_productos', 'dulce_ventas', 'dulce_bcv', 'dulce_theme', 'dulce_otro', 'dulce_pin'];
const PIN = 'dulce_pin';
const FECHA = '2026-12-14T08:35:16.123Z';

// Entries as the page's store writes them: a list one element text each, a value as its
// JSON text, the PIN as its raw text. `texto` stands for a text stored as it came (a restore).
const lista = (items) => ({ kind: 'list', items: items.map((v) => JSON.stringify(v)) });
const valor = (v) => ({ kind: 'json', text: JSON.stringify(v) });
const texto = (text) => ({ kind: 'raw', text });

const cases = {
  vacio: {},
  'listas y objetos vacíos, anidados': {
    dulce_perfil: valor({ nombre: 'Dulce', vacio: {}, lista: [], dentro: { a: [[], [{}], [1, [2, [3]]]] } }),
    dulce_productos: lista([]),
    dulce_ventas: lista([{ id: 1, ts: 1734000000000, items: [], pagos: [{ m: 'efectivo', monto: 2.5 }] }, {}, [], null]),
  },
  'números raros': {
    dulce_ventas: lista([{ a: 1e21, b: 5e-324, c: -0, d: 0.30000000000000004, e: 1.5e-7, f: 2 ** 53 + 2, g: -1e-7 }]),
    dulce_bcv: valor(92.47),
  },
  'textos: unicode, emoji, escapes': {
    dulce_perfil: valor({
      nombre: 'Dulcería Ñandú 🎂🧁', c: '"comillas" \\ barra / \n\t\r\b\f', ctl: '\u0000\u001f\u007f', ls: '\u2028\u2029',
      emoji: '👩‍🍳🇻🇪', claves: { 'ñ': 1, '🎂': 2 },
    }),
    dulce_theme: valor('light'),
    dulce_pin: texto('pbkdf2$100000$c2FsdA==$"raro"\\'),
  },
  'nulos, ausentes y no JSON fuera': {
    dulce_perfil: valor(null),
    dulce_productos: texto('no es json'),
    dulce_bcv: texto('undefined'),
    dulce_theme: texto('"dark"'),
    dulce_otro: valor([null, false, true, 0]),
  },
  'textos guardados tal como llegaron de un archivo': {
    dulce_perfil: texto(' { "b" : 1 , "10" : [ 1 , 2 ] , "2" : { } , "a\\u0041\\/" : "\\u00e9\\ud83c\\udf82" , "b" : 3 } '),
    dulce_productos: texto('[ ]'),
    dulce_otro: texto(' {"x" :1.5, "y":\t100000 ,"z":[ 0 ,-1e-7 ]}'),
    dulce_pin: texto('1234'),
  },
};

const out = Object.entries(cases).map(([name, entries]) => {
  const data = {};
  for (const key of KEYS) {
    const e = entries[key];
    if (!e) continue;
    const stored = e.kind === 'list' ? `[${e.items.join(',')}]` : e.text;
    if (key === PIN) {
      data[key] = stored;
      continue;
    }
    let value;
    try {
      value = JSON.parse(stored);
    } catch {
      continue;
    }
    if (value !== null && value !== undefined) data[key] = value;
  }
  const expected = JSON.stringify({ app: 'zumi-reposteria', v: 1, fecha: FECHA, data }, null, 1);
  return { name, entries, expected };
});

writeFileSync(new URL('./export_cases.json', import.meta.url), JSON.stringify({ keys: KEYS, pin: PIN, fecha: FECHA, cases: out }, null, 1) + '\n');
