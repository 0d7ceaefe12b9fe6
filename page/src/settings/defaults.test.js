import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PERFIL_DEFAULT, TAXCFG_DEFAULT, EMPAQUE_DEFAULT, leerPerfil, leerTaxCfg, precioEmpaque } from './defaults.js';

test('defaults of a fresh installation', () => {
  assert.deepEqual(PERFIL_DEFAULT, { nombre: '', rif: '', tel: '', dir: '', ig: '', logo: '', codigoPais: '58', papel: '80' });
  assert.deepEqual(TAXCFG_DEFAULT, { ivaPct: 16, ivaOn: false, servPct: 10, servOn: false });
  assert.deepEqual(EMPAQUE_DEFAULT, { modo: 'cobrar', precio: 0.5 });
  // Modules run in strict mode, so writing to a frozen default throws.
  assert.throws(() => {
    TAXCFG_DEFAULT.ivaOn = true;
  }, TypeError);
});

test('leerPerfil reads missing or non-text fields as their defaults', () => {
  assert.deepEqual(leerPerfil({ nombre: 'Dulce Zumi', tel: 4141234567, logo: null }), {
    nombre: 'Dulce Zumi',
    rif: '',
    tel: '',
    dir: '',
    ig: '',
    logo: '',
    codigoPais: '58',
    papel: '80',
  });
  assert.equal(leerPerfil({ codigoPais: '57' }).codigoPais, '57');
  assert.equal(leerPerfil({ codigoPais: 57 }).codigoPais, '58', 'a code that is not text counts as the default');
  for (const malo of [undefined, null, 'x', [], 5]) assert.deepEqual(leerPerfil(malo), PERFIL_DEFAULT);
});

test('leerTaxCfg reads IVA by its default meaning and leaves the service fields alone', () => {
  const casos = [
    [{}, { ivaPct: 16, ivaOn: false, servPct: 10, servOn: false }],
    [{ ivaOn: true, ivaPct: 0 }, { ivaPct: 0, ivaOn: true, servPct: 10, servOn: false }],
    [{ ivaOn: 'true', ivaPct: '12' }, { ivaPct: 12, ivaOn: false, servPct: 10, servOn: false }],
    [{ ivaOn: true, ivaPct: '' }, { ivaPct: 0, ivaOn: true, servPct: 10, servOn: false }],
    [{ ivaPct: 'abc' }, { ivaPct: 0, ivaOn: false, servPct: 10, servOn: false }],
    [{ ivaOn: true, ivaPct: -50 }, { ivaPct: 0, ivaOn: true, servPct: 10, servOn: false }],
    [{ ivaOn: true, ivaPct: 1e308 }, { ivaPct: 0, ivaOn: true, servPct: 10, servOn: false }],
    [{ servPct: 7.5, servOn: true }, { ivaPct: 16, ivaOn: false, servPct: 7.5, servOn: true }],
    [{ servPct: '12', servOn: 'sí' }, { ivaPct: 16, ivaOn: false, servPct: '12', servOn: 'sí' }],
    [null, TAXCFG_DEFAULT],
    ['x', TAXCFG_DEFAULT],
  ];
  for (const [guardado, leido] of casos) assert.deepEqual(leerTaxCfg(guardado), leido, JSON.stringify(guardado));
});

test('precioEmpaque reads the stored price as a number typed the Venezuelan way, 0 when unusable', () => {
  const casos = [
    [{ modo: 'cobrar', precio: 0.5 }, 0.5],
    [{ precio: '0.75' }, 0.75],
    [{ precio: '' }, 0],
    [{ precio: 'caja' }, 0],
    [{ precio: null }, 0],
    [{ modo: 'costo' }, 0],
    [{ precio: '1,5' }, 1.5],
    [{ precio: '0,75' }, 0.75],
    [{ precio: '1.000' }, 1000],
    [{ precio: -3 }, 0],
    [{ precio: '-0.5' }, 0],
    [{ precio: 1e308 }, 0],
    [null, 0],
    [undefined, 0],
  ];
  for (const [e, n] of casos) assert.equal(precioEmpaque(e), n, JSON.stringify(e));
});
