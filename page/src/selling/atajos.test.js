import { test } from 'node:test';
import assert from 'node:assert/strict';
import { atajoDe, CONFIRMACION, esCampo, FOCO, REGISTRO } from './atajos.js';

const { NADA, BUSCAR, BOTON, CAMPO } = FOCO;

test('the register\'s keys, by where the focus is', () => {
  const casos = [
    // key, modifiers, focus, action
    ['F2', {}, NADA, 'buscar'],
    ['F2', {}, BOTON, 'buscar'],
    ['F2', {}, BUSCAR, 'buscar'],
    ['/', {}, NADA, 'buscar'],
    ['/', {}, BUSCAR, null], // typed into the search
    ['Enter', {}, BUSCAR, 'agregar'],
    ['Enter', {}, NADA, null],
    ['Enter', {}, BOTON, null], // the focused button's own click
    ['F9', {}, NADA, 'cobrar'],
    ['F9', {}, BUSCAR, 'cobrar'],
    ['Enter', { ctrl: true }, BUSCAR, 'cobrar'],
    ['Enter', { ctrl: true }, BOTON, 'cobrar'],
    ['Escape', {}, BUSCAR, 'limpiar'],
    ['Escape', {}, NADA, 'limpiar'],
    ['a', {}, NADA, null],
    ['p', {}, NADA, null],
    ['/', { ctrl: true }, NADA, null],
    ['F9', { alt: true }, NADA, null],
    ['F9', { meta: true }, NADA, null],
    ['F9', { repetida: true }, NADA, null],
  ];
  for (const [tecla, mods, foco, accion] of casos) {
    assert.equal(atajoDe({ tecla, ...mods, vista: REGISTRO, foco }), accion, `${tecla} ${JSON.stringify(mods)} in ${foco}`);
  }
});

test('the confirmation: Enter starts the next sale, P prints', () => {
  const casos = [
    ['Enter', {}, NADA, 'nueva'],
    ['Enter', {}, BOTON, null],
    ['p', {}, NADA, 'imprimir'],
    ['P', {}, BOTON, 'imprimir'],
    ['p', { ctrl: true }, NADA, null], // the program's own print of the page stays its own
    ['F9', {}, NADA, null],
    ['F2', {}, NADA, null],
    ['Enter', { repetida: true }, NADA, null],
  ];
  for (const [tecla, mods, foco, accion] of casos) {
    assert.equal(atajoDe({ tecla, ...mods, vista: CONFIRMACION, foco }), accion, `${tecla} ${JSON.stringify(mods)} in ${foco}`);
  }
});

test('no shortcut while a dialog is open or another field has the focus', () => {
  for (const tecla of ['F2', '/', 'Enter', 'F9', 'Escape', 'p']) {
    for (const vista of [REGISTRO, CONFIRMACION]) {
      assert.equal(atajoDe({ tecla, vista, foco: CAMPO }), null, `${tecla} in a field`);
      for (const foco of [NADA, BUSCAR, BOTON]) assert.equal(atajoDe({ tecla, vista, foco, dialogo: true }), null, `${tecla} under a dialog`);
    }
    assert.equal(atajoDe({ tecla, ctrl: tecla === 'Enter', vista: 'otra', foco: NADA }), null);
  }
});

test('fields are the elements that take typed text', () => {
  const casos = [
    [{ tagName: 'INPUT' }, true],
    [{ tagName: 'textarea' }, true],
    [{ tagName: 'SELECT' }, true],
    [{ tagName: 'DIV', isContentEditable: true }, true],
    [{ tagName: 'BUTTON' }, false],
    [{ tagName: 'DIV' }, false],
    [null, false],
  ];
  for (const [el, campo] of casos) assert.equal(esCampo(el), campo, JSON.stringify(el));
});
