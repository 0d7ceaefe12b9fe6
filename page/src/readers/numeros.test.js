import { test } from 'node:test';
import assert from 'node:assert/strict';
import { etiquetaNumero, marcarNumero, numeroDe, SERIE_ABONO, SERIE_DEVOLUCION } from './numeros.js';

test('each series shows its own number; older records keep theirs', () => {
  const casos = [
    // [record, default series, number, label]
    [{ id: 1767225600042, nro: 124, serie: 'venta' }, undefined, '000124', 'Venta #000124'],
    [{ id: 9, nro: 7, serie: 'devolucion' }, SERIE_DEVOLUCION, '000007', 'Dev. #000007'],
    [{ id: 9, nro: 31, serie: 'abono' }, undefined, '000031', 'Abono #000031'],
    [{ id: 9, nro: 1234567, serie: 'venta' }, undefined, '1234567', 'Venta #1234567'],
    // Before numbers counted: the last five digits of the id.
    [{ id: 1767225698641 }, undefined, '98641', 'Venta #98641'],
    [{ id: 1767225600042 }, SERIE_ABONO, '00042', 'Abono #00042'],
    [{ id: '1767225600007' }, SERIE_DEVOLUCION, '00007', 'Dev. #00007'],
    // Its number on the way, or none to have.
    [marcarNumero({ id: 1767225600042 }, 'venta'), undefined, '', ''],
    [{ id: 1.5 }, undefined, '', ''],
    [{ id: 5, nro: 0, serie: 'venta' }, undefined, '5', 'Venta #5'],
    [null, undefined, '', ''],
  ];
  for (const [r, defecto, numero, etiqueta] of casos) {
    assert.equal(numeroDe(r), numero, JSON.stringify(r));
    assert.equal(etiquetaNumero(r, defecto), etiqueta, JSON.stringify(r));
  }
});
