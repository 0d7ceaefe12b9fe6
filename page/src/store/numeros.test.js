import { test } from 'node:test';
import assert from 'node:assert/strict';
import { numerado, numerarLista, numeroGuardado, ponerNumeros, serieMarcada } from './numeros.js';

test('a marked element asks its series; a numbered one holds its number', () => {
  const casos = [
    [{ id: 1, numerar: 'venta' }, 'venta', null],
    [{ id: 1, numerar: 'Venta' }, null, null],
    [{ id: 1, numerar: 3 }, null, null],
    [{ id: 1, nro: 7, serie: 'devolucion' }, null, { serie: 'devolucion', nro: 7 }],
    [{ id: 1, nro: 0, serie: 'venta' }, null, null],
    [{ id: 1, nro: 2.5, serie: 'venta' }, null, null],
    [{ id: 1, nro: '7', serie: 'venta' }, null, null],
    [[1], null, null],
    [null, null, null],
  ];
  for (const [x, serie, guardado] of casos) {
    assert.equal(serieMarcada(x), serie, JSON.stringify(x));
    assert.deepEqual(numeroGuardado(x), guardado, JSON.stringify(x));
  }
  // As the host writes it: the mark gone, the number and series last.
  assert.equal(JSON.stringify(numerado({ id: 1, numerar: 'venta', total: 3 }, 'venta', 12)), '{"id":1,"total":3,"nro":12,"serie":"venta"}');
});

test('without the host, a list is numbered from its counters and from the numbers it holds', () => {
  const v1 = { id: 1, numerar: 'venta' };
  const a1 = { id: 2, numerar: 'abono' };
  const casos = [
    // [list, counters, numbers given, counters after]
    [[v1], {}, [1], { venta: 1 }],
    [[v1], { venta: 41 }, [42], { venta: 42 }],
    [[v1, { id: 0, nro: 60, serie: 'venta' }], { venta: 41 }, [61], { venta: 61 }],
    [[v1, a1, { id: 3, numerar: 'venta' }], { venta: 'x', abono: -2 }, [1, 1, 2], { venta: 2, abono: 1 }],
  ];
  for (const [lista, ultimos, dados, despues] of casos) {
    const r = numerarLista(lista, ultimos);
    assert.deepEqual([...r.cambios.values()].map((x) => x.nro), dados, JSON.stringify(lista));
    assert.deepEqual(r.ultimos, despues);
    assert.equal(r.lista.some((x) => 'numerar' in x), false);
  }
  const nada = [{ id: 1 }];
  assert.equal(numerarLista(nada, {}).lista, nada, 'nothing marked: the same list');
  const copia = numerarLista([{ id: 1, nro: 5, serie: 'venta', numerar: 'venta' }], { venta: 9 });
  assert.deepEqual(copia.lista, [{ id: 1, nro: 5, serie: 'venta' }], 'numbered already: only the mark goes');
  assert.equal(copia.cambios.size, 0);
});

test('the numbered element takes the marked one\'s place, and that of a copy made meanwhile', () => {
  const marcada = { id: 7, numerar: 'venta', total: 3 };
  const nueva = numerado(marcada, 'venta', 4);
  const actualizar = ponerNumeros(new Map([[marcada, nueva]]));
  const otra = { id: 6, nro: 3, serie: 'venta' };
  const devuelta = { ...marcada, devuelta: true };
  const ajena = { id: 7, numerar: 'abono' };
  const lista = [devuelta, otra, ajena];
  const despues = actualizar(lista);
  assert.deepEqual(despues[0], { id: 7, total: 3, devuelta: true, nro: 4, serie: 'venta' });
  assert.equal(despues[1], otra);
  assert.equal(despues[2], ajena, 'another series with the same id is not this element');
  assert.equal(actualizar([marcada])[0], nueva);
  const sinCambio = [otra];
  assert.equal(actualizar(sinCambio), sinCambio);
  assert.equal(actualizar('dañada'), 'dañada');
});
