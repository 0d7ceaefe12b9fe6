// The shell in the real program: the PIN gate, locking, theme, layouts and rate.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { backupFiles, backupsFolder, readBackup } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel } from './lib/page.mjs';
import { storedText } from './lib/records.mjs';

describe('owner PIN at the gate', () => {
  const root = tempFolder();
  let app;
  let p;
  before(async () => {
    app = await startApp(root);
    p = page(app.session);
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('the program opens on Inicio, locked, with a 🔒 on every owner-only entry', async () => {
    assert.ok(await p.exists(sel.screen('home')));
    const locks = await app.session.execute('return document.querySelectorAll(\'[data-nav] [aria-label="protegido"]\').length');
    assert.equal(locks, 6);
  });

  test('the first protected visit asks to create a PIN, refusing obvious and mismatched ones', async () => {
    await p.click(sel.nav('balance'));
    await p.waitFor(sel.tid('pin-nuevo'));
    assert.ok(!(await p.exists(sel.tid('pin-entrada'))), 'no entry form before a PIN is chosen');
    assert.ok(!(await p.exists(sel.screen('balance'))));

    const cases = [
      ['123', '123', 'La clave debe tener de 4 a 6 números.'],
      ['0000', '0000', 'Elige una clave menos obvia (no 8629, 0000 ni números repetidos).'],
      ['8629', '1111', 'Elige una clave menos obvia (no 8629, 0000 ni números repetidos).'],
      ['2580', '2581', 'Las dos claves no coinciden.'],
    ];
    for (const [nuevo, repetido, mensaje] of cases) {
      await p.type(sel.tid('pin-nuevo'), nuevo);
      await p.type(sel.tid('pin-repetir'), repetido);
      await p.click(sel.tid('pin-boton'));
      await p.waitForText(sel.tid('pin-error'), mensaje);
    }
  });

  test('creating a PIN opens the screen at once and stores only its digest', async () => {
    await p.type(sel.tid('pin-nuevo'), '2580');
    await p.type(sel.tid('pin-repetir'), '2580');
    await p.click(sel.tid('pin-boton'));
    await p.waitFor(sel.screen('balance'));
    const stored = await waitFor(() => storedText(app.session, 'dulce_pin'), 5000, 'the stored PIN');
    assert.match(stored, /^pbkdf2-sha256\$\d+\$/);
    assert.ok(!stored.includes('2580'));
    await p.click(sel.nav('reportes'));
    await p.waitFor(sel.screen('reportes'));
  });

  test('bloquear locks again; a wrong PIN is refused and the right one opens', async () => {
    await p.click(sel.nav('admin'));
    await p.click(sel.tid('bloquear'));
    await p.waitFor(sel.screen('home'));
    await p.click(sel.nav('gastos'));
    await p.waitFor(sel.tid('pin-entrada'));
    await p.type(sel.tid('pin-entrada'), '0258');
    await p.click(sel.tid('pin-boton'));
    await p.waitForText(sel.tid('pin-error'), 'PIN incorrecto');
    assert.equal(await app.session.execute('return document.querySelector(arguments[0]).value', [sel.tid('pin-entrada')]), '');
    await p.type(sel.tid('pin-entrada'), '2580\uE007');
    await p.waitFor(sel.screen('gastos'));
  });

  test('a backup never carries the PIN in clear', async () => {
    const folder = backupsFolder(root);
    const name = await waitFor(() => {
      const names = backupFiles(folder);
      const last = names.at(-1);
      return last && readBackup(folder, last).data.dulce_pin ? last : null;
    }, 10000, 'a backup holding the PIN');
    assert.match(readBackup(folder, name).data.dulce_pin, /^pbkdf2-sha256\$/);
  });

  // These fields already hold the refused PIN. Under load React can put that value back just
  // after WebDriver's clear, and the typing is then appended ("123414"): clear until the field
  // reads empty, type, and start over (a few times) while it does not read what was meant.
  const valueOf = (css) => app.session.execute('return document.querySelector(arguments[0]).value', [css]);
  async function retypeOver(css, text, meant) {
    let value;
    for (let vez = 0; vez < 3 && value !== meant; vez += 1) {
      await waitFor(async () => {
        await app.session.clear(await app.session.find(css));
        return (await valueOf(css)) === '';
      }, 5000, `${css} empty`);
      await app.session.type(await app.session.find(css), text);
      value = await valueOf(css);
    }
    return value;
  }

  test('the change form refuses an obvious PIN and puts a new one in force', async () => {
    await p.click(sel.nav('admin'));
    assert.equal(await p.exists('[role="note"]'), false, 'no default-PIN warning once a PIN is chosen');
    await p.type(sel.tid('cambiar-nuevo'), '1234');
    await p.type(sel.tid('cambiar-repetir'), '1234');
    await p.click(sel.tid('cambiar-guardar'));
    await p.waitForText(sel.tid('cambiar-mensaje'), 'Esa clave es muy fácil de adivinar. Evita 8629, 0000 o números repetidos.');
    assert.equal(await retypeOver(sel.tid('cambiar-nuevo'), '14a70', '1470'), '1470', 'letters are dropped as they are typed');
    await retypeOver(sel.tid('cambiar-repetir'), '1470', '1470');
    await app.session.type(await app.session.find(sel.tid('cambiar-repetir')), '\uE007');
    await p.waitForText(sel.tid('cambiar-mensaje'), '✓ Clave actualizada. Úsala la próxima vez que desbloquees.');
    await p.click(sel.tid('bloquear'));
    await p.click(sel.nav('admin'));
    await p.type(sel.tid('pin-entrada'), '2580\uE007');
    await p.waitForText(sel.tid('pin-error'), 'PIN incorrecto');
    await p.type(sel.tid('pin-entrada'), '1470\uE007');
    await p.waitFor(sel.screen('admin'));
  });

  test('a new rate saved in Administrador shows in the sidebar', async () => {
    await p.click(sel.nav('admin'));
    await p.type(sel.tid('bcv-campo'), '36,5');
    await p.click(sel.tid('bcv-boton'));
    await p.waitForText(sel.tid('bcv-boton'), '✓ Tasa guardada');
    await p.waitForText(sel.tid('sidebar'), 'Bs 36,50 / $');
    await waitFor(async () => (await storedText(app.session, 'dulce_bcv')) === '36.5', 5000, 'the stored rate');
  });
});

describe('theme and layout', () => {
  const root = tempFolder();
  let app;
  let p;
  before(async () => {
    app = await startApp(root, { args: ['--sin-tamano-minimo'] });
    p = page(app.session);
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('the theme chosen survives a restart and sets data-theme', async () => {
    const theme = () => app.session.execute('return document.documentElement.getAttribute("data-theme")');
    assert.equal(await theme(), 'dark');
    await p.click(sel.tid('theme-btn'));
    assert.equal(await theme(), 'light');
    await waitFor(async () => (await storedText(app.session, 'dulce_theme')) === '"light"', 5000, 'the theme stored');
    await app.stop();
    app = await startApp(root, { args: ['--sin-tamano-minimo'] });
    p = page(app.session);
    assert.equal(await theme(), 'light', 'set before the first frame');
  });

  test('below 860 pixels the narrow layout shows, from 860 the wide one', async () => {
    for (const [width, narrow] of [[859, true], [860, false], [859, true]]) {
      await app.session.setWindowRect({ width, height: 700 });
      await waitFor(() => app.session.execute('return innerWidth === arguments[0]', [width]), 5000, `width ${width}`);
      await p.waitFor(sel.tid(narrow ? 'mobile-header' : 'sidebar'));
      assert.equal(await p.exists(sel.tid(narrow ? 'sidebar' : 'mobile-header')), false, `at ${width}`);
    }
    await p.click(sel.tid('menu-btn'));
    await p.click(sel.nav('encargos'));
    await p.waitFor(sel.screen('encargos'));
    assert.equal(await p.exists(sel.tid('mobile-menu')), false, 'choosing an entry closes the menu');
  });
});

describe('motion', () => {
  test('screens slide in, except on a desktop set to reduced motion', async () => {
    const root = tempFolder();
    try {
      for (const [animations, esperado] of [[true, 'fadeUp'], [false, 'none']]) {
        const app = await startApp(root, { animations });
        const nombre = await app.session.execute('return getComputedStyle(document.querySelector("[data-screen]")).animationName');
        await app.stop();
        assert.equal(nombre, esperado, `animations ${animations ? 'on' : 'off'} in the desktop`);
      }
    } finally {
      removeFolder(root);
    }
  });
});
