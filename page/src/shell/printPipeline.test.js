import { test, mock } from 'node:test';
import assert from 'node:assert/strict';
import { createPrintPipeline, PRINT_DELAY_MS } from './printPipeline.js';
import { HOJA_CARTA, ROLLOS, papelRollo } from '../print/papel.js';

// A window that records what the print area held each time the dialog opened.
function montar() {
  mock.timers.enable({ apis: ['setTimeout'] });
  const win = new EventTarget();
  let nodo = null;
  const impresos = [];
  const dibujos = []; // every content handed to the print area, null = emptied
  const paginas = []; // the page named to the shell at each print, null = forgotten
  let pagina = null;
  win.print = () => impresos.push(nodo);
  const { imprimir, cancelar } = createPrintPipeline({
    win,
    setTimeout: globalThis.setTimeout,
    clearTimeout: globalThis.clearTimeout,
    setNode: (n) => {
      nodo = n;
      dibujos.push(n);
    },
    // The drawn area is 10 mm tall per letter of its content.
    medir: () => 10 * String(nodo ?? '').length,
    fijarPagina: (p) => {
      pagina = p;
      paginas.push(p);
    },
  });
  return {
    imprimir,
    cancelar,
    impresos,
    dibujos,
    paginas,
    pagina: () => pagina,
    nodo: () => nodo,
    avanzar: (ms) => mock.timers.tick(ms),
    terminarDialogo: () => win.dispatchEvent(new Event('afterprint')),
  };
}

test('print pipeline', async (t) => {
  t.afterEach(() => mock.timers.reset());

  await t.test('draws at once and opens the dialog once, after the delay', () => {
    const p = montar();
    p.imprimir('A');
    assert.equal(p.nodo(), 'A');
    p.avanzar(PRINT_DELAY_MS - 1);
    assert.deepEqual(p.impresos, []);
    p.avanzar(1);
    assert.deepEqual(p.impresos, ['A']);
    p.avanzar(10 * PRINT_DELAY_MS);
    assert.deepEqual(p.impresos, ['A']);
  });

  await t.test('a second request within the delay prints only the newest', () => {
    const p = montar();
    p.imprimir('A');
    p.avanzar(PRINT_DELAY_MS / 2);
    p.imprimir('B');
    p.avanzar(PRINT_DELAY_MS / 2);
    assert.deepEqual(p.impresos, [], "the first request's timer was cancelled");
    p.avanzar(PRINT_DELAY_MS);
    assert.deepEqual(p.impresos, ['B']);
    // Only B's listener is left: the dialog's end empties the area exactly once.
    p.terminarDialogo();
    assert.deepEqual(p.dibujos, ['A', 'B', null]);
  });

  await t.test('the area is emptied when the dialog ends, printed or cancelled', () => {
    for (const caso of ['printed', 'cancelled']) {
      const p = montar();
      p.imprimir(caso);
      p.avanzar(PRINT_DELAY_MS);
      assert.equal(p.nodo(), caso);
      p.terminarDialogo(); // the same event either way
      assert.equal(p.nodo(), null, caso);
      mock.timers.reset();
    }
  });

  await t.test("each listener runs once: a later dialog's end empties the area once", () => {
    const p = montar();
    p.imprimir('A');
    p.avanzar(PRINT_DELAY_MS);
    p.terminarDialogo();
    p.imprimir('B');
    p.avanzar(PRINT_DELAY_MS);
    assert.deepEqual(p.impresos, ['A', 'B']);
    assert.equal(p.nodo(), 'B');
    p.terminarDialogo();
    assert.deepEqual(p.dibujos, ['A', null, 'B', null], "A's listener did not run a second time");
  });

  await t.test("an earlier print's end, come late, never empties a newer print's area", () => {
    // The newer one asked for and not yet begun, or begun: its own end empties it.
    for (const empezada of [false, true]) {
      const p = montar();
      p.imprimir('A');
      p.avanzar(PRINT_DELAY_MS);
      p.imprimir('B');
      if (empezada) p.avanzar(PRINT_DELAY_MS);
      p.terminarDialogo(); // A's
      assert.equal(p.nodo(), 'B', `B ${empezada ? 'begun' : 'asked for'}`);
      p.avanzar(PRINT_DELAY_MS);
      assert.deepEqual(p.impresos, ['A', 'B']);
      assert.equal(p.pagina()?.pedido !== undefined, true, "B's page is still named");
      p.terminarDialogo(); // B's
      assert.equal(p.nodo(), null);
      assert.equal(p.pagina(), null);
      mock.timers.reset();
    }
  });

  await t.test("a print the browser began on its own, ended, does not shift the count", () => {
    const p = montar();
    p.imprimir('A');
    p.terminarDialogo(); // the browser's own print ends while A waits to begin
    assert.equal(p.nodo(), 'A');
    p.avanzar(PRINT_DELAY_MS);
    p.terminarDialogo();
    assert.equal(p.nodo(), null, "A's end empties it");
    p.imprimir('B');
    p.avanzar(PRINT_DELAY_MS);
    p.terminarDialogo();
    assert.deepEqual(p.dibujos, ['A', null, 'B', null]);
  });

  await t.test('nothing to print empties the area and drops a pending print', () => {
    const p = montar();
    p.imprimir('A');
    p.imprimir(null);
    assert.equal(p.nodo(), null);
    p.avanzar(PRINT_DELAY_MS);
    assert.deepEqual(p.impresos, []);
  });

  await t.test('a roll document prints on a page as long as it, a sheet on its own page, and both are forgotten after', () => {
    const p = montar();
    p.imprimir('x'.repeat(12), papelRollo(ROLLOS[58])); // 120 mm
    p.avanzar(PRINT_DELAY_MS);
    assert.equal(p.pagina().pedido, '58x124');
    p.terminarDialogo();
    assert.equal(p.pagina(), null);
    p.imprimir('menú');
    p.avanzar(PRINT_DELAY_MS);
    assert.equal(p.pagina().pedido, '215.9x279.4/10');
    assert.deepEqual(HOJA_CARTA.ancho, 215.9);
  });

  await t.test('cancelar drops the pending print', () => {
    const p = montar();
    p.imprimir('A');
    p.cancelar();
    p.avanzar(PRINT_DELAY_MS);
    assert.deepEqual(p.impresos, []);
  });
});
