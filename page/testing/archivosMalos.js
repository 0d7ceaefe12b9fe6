// Damaged export and automatic-backup files, for the campaigns that push them through the
// import and the restore: valid files cut short at every structural point, members of the
// wrong type, huge files, bytes that are not UTF-8, deep nesting, duplicate members, and
// valid files whose records have the wrong shape. Every file is bytes (a Buffer), as on disk.
//
// `valido` tells what the reader must make of the file when that is known from the damage
// alone: false (refused), true (accepted), or null (depends on where the damage landed).

/** A small seeded generator (the campaigns give the seed, so a failure can be repeated). */
export function azar(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 2 ** 32;
  };
}

const elegir = (r, lista) => lista[Math.floor(r() * lista.length)];

const AHORA = Date.UTC(2026, 4, 14, 15, 30);

/** Records of every kind the program keeps, as a day of the shop leaves them. */
export function datosDeUnDia() {
  return {
    dulce_perfil: { nombre: 'Dulce Vida', rif: 'J-1', tel: '0412', dir: 'Centro', ig: '@dulce', logo: '' },
    dulce_productos: [
      { id: 1, name: 'Torta de chocolate', emoji: '🎂', cat: 'Tortas', price: 25, stock: 3, receta: [{ ingId: 'ing1', qty: 200 }], rinde: 1 },
      { id: 2, name: 'Cupcake', emoji: '🧁', cat: 'Cupcakes', price: 2.5, stock: 12, receta: [], rinde: 12 },
    ],
    dulce_ings: [{ id: 'ing1', name: 'Harina', unit: 'g', cost: 1.2, qty: 1000, stock: 5000, min: 1000, emoji: '🌾' }],
    dulce_encargos: [{
      id: 3, cliente: 'Ana Díaz', tel: '0412-1112233', desc: 'Torta de boda', fechaEntrega: '2026-05-20', horaEntrega: '15:00',
      precio: 80, pagos: [{ monto: 20, ts: AHORA, method: 'pm' }], estado: 'pendiente', productoId: 1,
    }],
    dulce_ventas: [{
      id: AHORA, ts: AHORA, total: 12.5, subtotal: 12.5, cost: 4, method: 'efectivo', origen: 'Tienda', bcv: 40,
      items: [{ productId: 2, name: 'Cupcake', qty: 5, price: 2.5, cost: 0.8 }], pagos: [],
    }],
    dulce_gastos: [{ id: 4, ts: AHORA, desc: 'Gas', monto: 10, cat: 'Servicios' }],
    dulce_gastosfijos: [{ id: 5, desc: 'Alquiler', monto: 300 }],
    dulce_finanzas: { margenManual: null, semaforo: { amarillo: 50, verde: 65 } },
    dulce_devoluciones: [{ id: 6, ts: AHORA, ventaId: AHORA, monto: 2.5, motivo: 'Dañado' }],
    dulce_cierres: [{ id: 7, fecha: '2026-05-13', ts: AHORA, ventas: 100, costo: 40, gastos: 10, neta: 50 }],
    dulce_taxcfg: { ivaPct: 16, ivaOn: true, servPct: 10, servOn: false },
    dulce_empaque: { modo: 'cobrar', precio: 0.5 },
    dulce_bcv: 40,
    dulce_theme: 'light',
  };
}

/** A valid export file of those records. */
export function exportValido(datos = datosDeUnDia()) {
  return JSON.stringify({ app: 'zumi-reposteria', v: 1, fecha: new Date(AHORA).toISOString(), data: { ...datos, dulce_pin: '4321' } }, null, 1);
}

/** A valid automatic backup of those records: every value as its stored text. */
export function copiaValida(datos = datosDeUnDia()) {
  const data = Object.fromEntries(Object.entries(datos).map(([k, v]) => [k, JSON.stringify(v)]));
  return JSON.stringify({ app: 'varazivede', ver: 1, ts: AHORA, data: { ...data, dulce_pin: 'pbkdf2$1$c2Fs$ZGln' } });
}

const anidado = (n, abre = '[', cierra = ']') => abre.repeat(n) + cierra.repeat(n);

/** Values a record, a list of records or a setting must never take down a screen with. */
export function formasMalas(r) {
  const raro = () => elegir(r, [
    null, true, false, 0, -1, 1e308, -0.5, '', 'abc', '<b>hola</b>', '\u0000', '🎂'.repeat(50), [], {}, [null], { a: 1 },
    'NaN', '2026-13-45', 'x'.repeat(10_000), [[[]]],
  ]);
  const registroRaro = () => {
    const o = {};
    for (const campo of ['id', 'ts', 'name', 'price', 'stock', 'items', 'pagos', 'total', 'cost', 'receta', 'qty', 'cliente',
      'fechaEntrega', 'horaEntrega', 'estado', 'monto', 'desc', 'method', 'unit', 'emoji', 'img', 'cat', 'devuelta', 'semaforo',
      'ivaPct', 'ivaOn', 'modo', 'precio', 'nombre', 'logo', 'fecha', 'ventas', 'neta', 'origen', 'min', 'insumos']) {
      if (r() < 0.6) o[campo] = raro();
    }
    return o;
  };
  return elegir(r, [
    () => raro(),
    () => Array.from({ length: 1 + Math.floor(r() * 5) }, raro),
    () => Array.from({ length: 1 + Math.floor(r() * 5) }, registroRaro),
    () => registroRaro(),
    () => [registroRaro(), null, 5, 'x', [registroRaro()]],
    () => JSON.parse(anidado(500)),
    () => JSON.parse(`${'{"a":'.repeat(300)}1${'}'.repeat(300)}`),
  ])();
}

const ESTRUCTURA = new Set(['{', '}', '[', ']', ',', ':', '"']);

/** Every place where cutting the text leaves a structure open. */
export function puntosDeCorte(texto) {
  const puntos = [];
  for (let i = 0; i < texto.length; i++) if (ESTRUCTURA.has(texto[i])) puntos.push(i, i + 1);
  return [...new Set(puntos)].filter((i) => i < texto.trimEnd().length);
}

const MIEMBROS = {
  export: { app: 'zumi-reposteria', version: 'v', fecha: 'fecha' },
  copia: { app: 'varazivede', version: 'ver', fecha: 'ts' },
};
const TIPOS_MALOS = [null, 0, 1, true, false, '', 'texto', [], [1, 2], {}, { a: 1 }, 1e400, -1];
const BYTES_MALOS = [[0xff], [0xfe, 0xff], [0xc3], [0xc0, 0xaf], [0xed, 0xa0, 0x80], [0xf4, 0x90, 0x80, 0x80], [0x80], [0xe2, 0x82]];

const bytes = (texto) => Buffer.from(texto, 'utf8');

/**
 * `n` damaged files of one kind ("export" or "copia"), chosen with `r`. The cuts come first in
 * the order of the text when `n` is large enough to hold every one of them.
 */
export function archivosMalos(tipo, r, n) {
  const m = MIEMBROS[tipo];
  const base = tipo === 'export' ? exportValido() : copiaValida();
  const obj = JSON.parse(base);
  const texto = (o) => (tipo === 'export' ? JSON.stringify(o, null, 1) : JSON.stringify(o));
  const valorDeDato = (v) => (tipo === 'export' ? v : JSON.stringify(v));
  const cortes = puntosDeCorte(base);

  const clases = [
    // Cut short at a structural point.
    () => {
      const i = elegir(r, cortes);
      return { nombre: `cortado en ${i}`, bytes: bytes(base.slice(0, i)), valido: false };
    },
    // A member of the wrong type.
    () => {
      const miembro = elegir(r, ['app', 'data', m.version, m.fecha]);
      const valor = elegir(r, TIPOS_MALOS);
      const o = { ...obj, [miembro === 'app' ? 'app' : miembro]: valor };
      // JSON has no 1e400 value: written out as text it reads back as Infinity.
      const t = texto(o).replace('null', valor === 1e400 ? '1e400' : 'null');
      let valido = null;
      // An export is known by its app; a restore of an automatic backup never looks at it.
      if (miembro === 'app') valido = tipo === 'copia';
      else if (miembro === 'data') valido = tipo === 'copia' ? true : valor !== null && typeof valor === 'object' && !Array.isArray(valor);
      else valido = true; // the version and the date are not checked
      return { nombre: `${miembro} = ${JSON.stringify(valor)}`, bytes: bytes(t), valido };
    },
    // The whole file something else.
    () => {
      const t = elegir(r, ['', ' ', 'null', '0', '"texto"', '[]', '{}', 'true', '\uFEFF', 'hola', '{"app":', '{}}', '[{}]']);
      // An automatic backup without `data` restores nothing, and that is no fault of the file.
      return { nombre: `sólo ${JSON.stringify(t)}`, bytes: bytes(t), valido: tipo === 'copia' && t === '{}' };
    },
    // Bytes that are not UTF-8 somewhere in a valid file.
    () => {
      const i = Math.floor(r() * (base.length + 1));
      const malo = Buffer.from(elegir(r, BYTES_MALOS));
      const antes = bytes(base.slice(0, i));
      return { nombre: `bytes ${malo.toString('hex')} en ${i}`, bytes: Buffer.concat([antes, malo, bytes(base.slice(i))]), valido: null };
    },
    // Deep nesting: the whole file, the data, or one record.
    () => {
      const hondo = elegir(r, [1000, 20_000, 200_000]);
      const donde = elegir(r, ['archivo', 'data', 'registro']);
      let t;
      let valido = null;
      if (donde === 'archivo') {
        t = anidado(hondo);
        valido = false;
      } else if (donde === 'data') {
        t = texto({ ...obj, data: '@@' }).replace('"@@"', anidado(hondo));
        valido = tipo === 'copia';
      } else {
        t = texto({ ...obj, data: { ...obj.data, dulce_ventas: '@@' } }).replace('"@@"', tipo === 'export' ? anidado(hondo) : JSON.stringify(anidado(hondo)));
      }
      return { nombre: `anidado ${hondo} en ${donde}`, bytes: bytes(t), valido };
    },
    // Duplicate members: the last one is the one that counts.
    () => {
      const cual = elegir(r, ['app bueno último', 'app malo último', 'data dos veces', 'dato dos veces']);
      const cuerpo = texto(obj).slice(1);
      let t;
      let valido;
      if (cual === 'app bueno último') {
        t = `{"app":"otra",${cuerpo}`;
        valido = true;
      } else if (cual === 'app malo último') {
        t = `${texto(obj).slice(0, -1)},"app":"otra"}`;
        valido = tipo === 'copia';
      } else if (cual === 'data dos veces') {
        t = `${texto(obj).slice(0, -1)},"data":{"dulce_theme":${JSON.stringify(valorDeDato('dark'))}}}`;
        valido = true;
      } else {
        t = texto({ ...obj, data: { dulce_ventas: '@1', dulce_gastos: '@2' } })
          .replace('"@1"', JSON.stringify(valorDeDato([{ id: 1, total: 3 }])))
          .replace('"dulce_gastos": "@2"', `"dulce_ventas": ${JSON.stringify(valorDeDato('otra'))}`)
          .replace('"dulce_gastos":"@2"', `"dulce_ventas":${JSON.stringify(valorDeDato('otra'))}`);
        valido = true;
      }
      return { nombre: `duplicado: ${cual}`, bytes: bytes(t), valido };
    },
    // Huge: a long padding, a long text member, or a long list.
    () => {
      const cual = elegir(r, ['relleno', 'texto', 'lista']);
      let t;
      if (cual === 'relleno') t = base + ' '.repeat(5_000_000);
      else if (cual === 'texto') t = texto({ ...obj, nota: 'x'.repeat(5_000_000) });
      else t = texto({ ...obj, data: { ...obj.data, dulce_gastos: valorDeDato(Array.from({ length: 60_000 }, (_, i) => ({ id: i, ts: i, monto: 1, desc: 'g' }))) } });
      return { nombre: `enorme: ${cual}`, bytes: bytes(t), valido: true };
    },
    // A valid file whose records have the wrong shape.
    () => {
      const data = {};
      for (const k of Object.keys(obj.data)) {
        if (k === 'dulce_pin') continue;
        data[k] = r() < 0.7 ? valorDeDato(formasMalas(r)) : obj.data[k];
      }
      if (tipo === 'copia' && r() < 0.3) data.dulce_ventas = elegir(r, ['{no es json', '[1,', 'NaN', '"', '']);
      return { nombre: 'registros de forma equivocada', bytes: bytes(texto({ ...obj, data })), valido: true, forma: true };
    },
  ];

  const salida = [];
  // Every cut once when there is room, then the other kinds at random.
  if (n >= cortes.length * 2) {
    for (const i of cortes) salida.push({ nombre: `cortado en ${i}`, bytes: bytes(base.slice(0, i)), valido: false });
  }
  while (salida.length < n) salida.push(elegir(r, clases.slice(1))());
  return salida;
}
