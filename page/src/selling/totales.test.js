import { test } from 'node:test';
import assert from 'node:assert/strict';
import { calcTotales, divisionValida, leerDecimal, leerEmpaque, leerIva } from './totales.js';

// A cart worth $10: 2 × $2,50 + 1 × $5, costing 2 × 0.5 + 1 × 2.
const CARRITO_10 = [
  { productId: 3, price: 2.5, cost: 0.5, qty: 2, max: 8 },
  { productId: 9, price: 5, cost: 2, qty: 1, max: 3 },
];
const SIN_IVA = { ivaPct: 16, ivaOn: false };
const IVA_16 = { ivaPct: 16, ivaOn: true };
const COBRAR = { modo: 'cobrar', precio: 0.5 };
const COSTO = { modo: 'costo', precio: 0.5 };

test('totals of a $10 cart, in the order discount, IVA, packaging, split', () => {
  const casos = [
    // [case, inputs, expected figures]
    ['no discount', {}, { subtotal: 10, descuento: 0, iva: 0, bolsa: 0, total: 10, cost: 3, unidades: 3 }],
    ['150 % takes off the whole subtotal', { descModo: '%', descValor: '150' }, { descuento: 10, total: 0, dv: 150 }],
    ['$25 takes off the whole subtotal', { descModo: '$', descValor: '25' }, { descuento: 10, total: 0 }],
    ['10 %', { descModo: '%', descValor: '10' }, { descuento: 1, total: 9 }],
    ['a negative discount is none', { descValor: '-3' }, { descuento: 0, total: 10 }],
    ['an unreadable discount is none', { descValor: 'abc' }, { descuento: 0, total: 10 }],
    ['IVA 16 % after a $2 discount', { descValor: '2', taxCfg: IVA_16 }, { subDesc: 8, iva: 1.28, total: 9.28 }],
    ['IVA is never on the packaging', { descValor: '2', taxCfg: IVA_16, conEmpaque: true },
      { iva: 1.28, bolsa: 0.5, total: 9.78, cost: 3 }],
    ['IVA off adds nothing', { taxCfg: { ivaPct: 16, ivaOn: 'true' } }, { iva: 0, total: 10 }],
    ['IVA on at 0 % adds nothing', { taxCfg: { ivaPct: 0, ivaOn: true } }, { iva: 0, total: 10 }],
    ['packaging unticked charges nothing', { conEmpaque: false }, { bolsa: 0, total: 10 }],
    ['packaging in "costo" mode goes to the cost, not the price', { empaqueCfg: COSTO, conEmpaque: true },
      { bolsa: 0, total: 10, cost: 3.5 }],
    ['packaging priced as text', { empaqueCfg: { modo: 'cobrar', precio: '0.75' }, conEmpaque: true }, { bolsa: 0.75, total: 10.75 }],
    ['packaging priced 0 is never charged', { empaqueCfg: { modo: 'cobrar', precio: '' }, conEmpaque: true }, { bolsa: 0, total: 10 }],
    ['split of 4 on 10', { monto1: '4' }, { m1: 4, m2: 6 }],
    ['split of 0', { monto1: '0' }, { m1: 0, m2: 10 }],
    ['split of 10', { monto1: '10' }, { m1: 10, m2: 0 }],
    ['split above the total is cut to it', { monto1: '15' }, { m1: 10, m2: 0 }],
    ['split negative counts as 0', { monto1: '-2' }, { m1: 0, m2: 10 }],
  ];
  for (const [caso, entrada, esperado] of casos) {
    const t = calcTotales({ cart: CARRITO_10, taxCfg: SIN_IVA, empaqueCfg: COBRAR, ...entrada });
    for (const [campo, valor] of Object.entries(esperado)) {
      assert.ok(Math.abs(t[campo] - valor) < 1e-9, `${caso}: ${campo} is ${t[campo]}, expected ${valor}`);
    }
  }
});

test('a split is charged only when both parts are above 0', () => {
  const casos = [
    ['4', true],
    ['0', false],
    ['', false],
    ['10', false],
    ['12', false],
    ['9.999', false], // a remainder below half a cent is no part
    ['0.001', false],
    ['9.99', true],
  ];
  for (const [monto1, valido] of casos) {
    const t = calcTotales({ cart: CARRITO_10, monto1 });
    assert.equal(divisionValida(t), valido, `first amount ${monto1}`);
  }
  // The total typed back as shown: 9.78 against the binary 9.78 left by the sum.
  const t = calcTotales({ cart: CARRITO_10, descValor: '2', taxCfg: IVA_16, empaqueCfg: COBRAR, conEmpaque: true, monto1: '9.78' });
  assert.equal(divisionValida(t), false);
});

test('an empty cart is all zeros', () => {
  const t = calcTotales({ cart: [], descValor: '5', taxCfg: IVA_16, empaqueCfg: COBRAR, conEmpaque: false });
  assert.deepEqual([t.subtotal, t.descuento, t.iva, t.total, t.cost, t.unidades], [0, 0, 0, 0, 0, 0]);
});

test('typed amounts and stored settings are read leniently', () => {
  const decimales = [['4', 4], ['4.5', 4.5], ['4,5', 4.5], [' 3 ', 3], ['', 0], ['abc', 0], ['Infinity', 0], [null, 0], [7, 7], [NaN, 0],
    ['1.000', 1000], ['1.000,50', 1000.5]];
  for (const [v, n] of decimales) assert.equal(leerDecimal(v), n, String(v));

  const empaques = [
    [undefined, { modo: 'cobrar', precio: 0.5 }],
    ['x', { modo: 'cobrar', precio: 0.5 }],
    [{}, { modo: 'cobrar', precio: 0 }],
    [{ modo: 'costo', precio: '1.2' }, { modo: 'costo', precio: 1.2 }],
    [{ modo: 'otro', precio: 'abc' }, { modo: 'cobrar', precio: 0 }],
  ];
  for (const [v, e] of empaques) assert.deepEqual(leerEmpaque(v), e, JSON.stringify(v));

  const ivas = [
    [undefined, { ivaOn: false, ivaPct: 16 }],
    [{ ivaOn: true }, { ivaOn: true, ivaPct: 16 }],
    [{ ivaOn: true, ivaPct: '12' }, { ivaOn: true, ivaPct: 12 }],
    [{ ivaOn: true, ivaPct: -5 }, { ivaOn: true, ivaPct: 0 }],
    [[], { ivaOn: false, ivaPct: 16 }],
  ];
  for (const [v, e] of ivas) assert.deepEqual(leerIva(v), e, JSON.stringify(v));
});
