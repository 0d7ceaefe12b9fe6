import { test } from 'node:test';
import assert from 'node:assert/strict';
import { INGREDIENTES_INIT } from './seed.js';
import { formIng, calcularCosto, puedeGuardarIng, registroIng } from './ingForm.js';

test('the cost calculator', () => {
  const casos = [
    ['3,50', '1000', '0,0035'],
    ['3.50', '1.000', '0,0035'], // a dot before two digits is a decimal mark, before three thousands
    ['2', '3', '0,66667'],
    ['1', '1000000', '0'],
    ['10', '4', '2,5'],
    ['0', '1000', null],
    ['3.5', '', null],
    ['', '', null],
    ['-2', '10', null],
    ['abc', '10', null],
  ];
  for (const [pagado, por, costo] of casos) assert.equal(calcularCosto(pagado, por), costo, `${pagado} / ${por}`);
});

test('starting texts of the editor', () => {
  assert.deepEqual(formIng(undefined), { name: '', emoji: '🥣', unit: 'g', stock: '', cost: '' });
  assert.deepEqual(formIng(INGREDIENTES_INIT[2]), { name: 'Huevos', emoji: '🥚', unit: 'und', stock: '60', cost: '0,14' });
  assert.deepEqual(formIng({ id: 'x', name: 5, stock: 'mucho', cost: null, unit: '' }),
    { name: '5', emoji: '🥣', unit: 'g', stock: '', cost: '' });
});

test('Guardar needs a name and a cost above 0', () => {
  const base = { name: 'Sal', emoji: '🧂', unit: 'g', stock: '', cost: '0.001' };
  const casos = [
    [{}, true], [{ name: '   ' }, false], [{ cost: '' }, false], [{ cost: '0' }, false], [{ cost: '-1' }, false],
    [{ cost: '0.00001' }, true], [{ stock: '-5' }, true],
  ];
  for (const [cambio, ok] of casos) assert.equal(puedeGuardarIng({ ...base, ...cambio }), ok, JSON.stringify(cambio));
});

test('the saved record', () => {
  const f = { name: '  Sal fina ', emoji: '🧂', unit: 'g', stock: '-5', cost: '0.0035' };
  assert.deepEqual(registroIng(f, undefined, 1700000000123),
    { id: 'ing1700000000123', name: 'Sal fina', emoji: '🧂', unit: 'g', stock: 0, cost: 0.0035 });
  const dos = [registroIng(f, null, 1), registroIng(f, null, 2)];
  assert.notEqual(dos[0].id, dos[1].id, 'two new ingredients get different ids');
  const editado = registroIng({ ...f, stock: '799.5', unit: 'ml' }, INGREDIENTES_INIT[0], 5);
  assert.deepEqual(editado, { id: 'harina', name: 'Sal fina', emoji: '🧂', unit: 'ml', stock: 799.5, cost: 0.0035 });
  assert.equal(INGREDIENTES_INIT[0].name, 'Harina de trigo', 'the edited record is not changed');
  assert.equal(registroIng({ ...f, stock: '' }, null, 1).stock, 0, 'an empty stock is 0');
});
