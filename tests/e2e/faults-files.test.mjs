// Campaign "bad files": damaged export files through the owner's import, and damaged
// automatic backups through the restore of Administrador, in the real program. A file the
// program refuses shows its message and leaves every stored value as it was; a file it takes,
// however odd its records, leaves every screen drawn after the reload. The bulk of the damage
// runs in Node and in the host's fuzz tests; this is a seeded sample of it, end to end.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { deflateSync, inflateSync } from 'node:zlib';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { removeFolder, startApp, tempFolder } from './lib/app.mjs';
import { backupsFolder } from './lib/backups.mjs';
import { waitFor } from './lib/wait.mjs';
import { page, sel, dialogText, acceptDialog, dismissDialog } from './lib/page.mjs';
import { applyOps, storedTexts } from './lib/records.mjs';
import { reportCampaign, runsOf, seeded } from './lib/faults.mjs';
import { archivosMalos, datosDeUnDia } from '../../page/testing/archivosMalos.js';

const FAULT = 'bad files';
const PIN = '5274';
const INVALIDO = 'Ese archivo no es un respaldo válido de ZUMI Vozivorero.';
const RESTAURADO = '✓ Respaldo restaurado. La app se recargará.';
const PANTALLAS = ['home', 'vender', 'encargos', 'productos', 'ingredientes', 'gastos', 'balance', 'reportes', 'admin'];

const runs = runsOf(16, 220);
// Files taken whose every screen is visited after the reload; the other files taken are only
// seen to reload, which is what costs time.
const visitas = runsOf(2, 15);

describe('damaged files through the import and the restore', () => {
  const root = tempFolder();
  const archivos = join(root, 'archivos');
  const copias = backupsFolder(root);
  let app;
  let p;
  let antes; // every stored text before each file
  const js = (script, args = []) => app.session.execute(script, args);
  const alerta = (ms = 15000) => waitFor(() => dialogText(app.session).catch(() => null), ms, 'an alert');

  // Every stored value back as `antes` holds it: lists as rows, the PIN as its text, keys
  // the file brought removed.
  async function volverAntes() {
    const ahora = await storedTexts(app.session);
    const ops = Object.keys(ahora).filter((k) => !(k in antes)).map((k) => ({ op: 'remove', k }));
    for (const [k, t] of Object.entries(antes)) {
      let v;
      try {
        v = JSON.parse(t);
      } catch {
        ops.push({ op: 'raw', k, text: t });
        continue;
      }
      if (k === 'dulce_pin') ops.push({ op: 'raw', k, text: t });
      else if (Array.isArray(v)) ops.push({ op: 'list', k, items: v.map((x) => JSON.stringify(x)) });
      else ops.push({ op: 'set', k, text: t });
    }
    const answer = await applyOps(app.session, ops);
    if ('error' in answer) throw new Error(`store_apply: ${answer.error}`);
  }

  async function recargadoComoDueña() {
    await waitFor(() => js('return document.readyState === "complete" && !!document.querySelector("#root [data-screen=home]")').catch(() => false),
      30000, 'the reloaded page');
  }

  // After a file was taken: the owner's PIN back (the file brings its own), then every screen.
  // Back to a known state for the next file, after a file that went wrong.
  async function recuperar() {
    await acceptDialog(app.session).catch(() => {});
    await volverAntes().catch(() => {});
    await app.session.refresh().catch(() => {});
    await recargadoComoDueña().catch(() => {});
  }

  async function pantallasTrasTomar(visitar) {
    await recargadoComoDueña();
    const rotas = [];
    if (visitar) {
      await applyOps(app.session, [{ op: 'raw', k: 'dulce_pin', text: antes.dulce_pin }]);
      await app.session.refresh();
      await recargadoComoDueña();
      for (const id of PANTALLAS) {
        try {
          await p.openAsOwner(id, PIN);
          const largo = await js('return document.querySelector(arguments[0]).innerText.trim().length', [sel.screen(id)]);
          if (largo < 20) rotas.push(`${id} blank`);
        } catch (e) {
          rotas.push(`${id}: ${e.message}`);
          break; // a screen that took the page down takes every later one with it
        }
      }
    }
    await volverAntes();
    await app.session.refresh();
    await recargadoComoDueña();
    await p.openAsOwner('admin', PIN);
    return rotas;
  }

  before(async () => {
    mkdirSync(archivos, { recursive: true });
    mkdirSync(copias, { recursive: true });
    app = await startApp(root);
    p = page(app.session);
    await p.openAsOwner('admin', PIN);
    const datos = datosDeUnDia();
    const ops = Object.entries(datos).map(([k, v]) =>
      (Array.isArray(v) ? { op: 'list', k, items: v.map((x) => JSON.stringify(x)) } : { op: 'set', k, text: JSON.stringify(v) }));
    assert.deepEqual(await applyOps(app.session, ops), { ok: null });
    await app.session.refresh();
    await recargadoComoDueña();
    await p.openAsOwner('admin', PIN);
    // Let the writes of the shell's appearance land, so that only the files change anything.
    await sleep(1000);
    antes = await storedTexts(app.session);
  });
  after(async () => {
    await app?.stop();
    removeFolder(root);
  });

  test('the import: refused with its message and nothing stored, or taken and every screen drawn', async () => {
    const r = seeded(20261214);
    const files = archivosMalos('export', r, runs);
    const failures = [];
    let visitadas = 0;
    for (const [i, a] of files.entries()) {
      const ruta = join(archivos, `archivo-${i}.json`);
      writeFileSync(ruta, a.bytes);
      try {
        await app.session.type(await app.session.find(sel.tid('respaldo-archivo')), ruta);
        const primera = await alerta();
        if (primera === INVALIDO) {
          await acceptDialog(app.session);
          if (a.valido === true) failures.push(`${a.nombre}: refused`);
          const ahora = await storedTexts(app.session);
          if (JSON.stringify(ahora) !== JSON.stringify(antes)) failures.push(`${a.nombre}: refused, but the stored values changed`);
          continue;
        }
        if (!/^Esto reemplaza los datos actuales/.test(primera)) {
          failures.push(`${a.nombre}: asked ${JSON.stringify(primera)}`);
          await acceptDialog(app.session);
          continue;
        }
        if (a.valido === false) failures.push(`${a.nombre}: taken`);
        if (!a.forma) {
          // Declined: nothing changes.
          await dismissDialog(app.session);
          await sleep(300);
          if (JSON.stringify(await storedTexts(app.session)) !== JSON.stringify(antes)) failures.push(`${a.nombre}: declined, but changed`);
          continue;
        }
        await acceptDialog(app.session);
        const segunda = await alerta(60000);
        if (segunda !== RESTAURADO) failures.push(`${a.nombre}: then ${JSON.stringify(segunda)}`);
        await acceptDialog(app.session);
        const visitar = visitadas < visitas;
        if (visitar) visitadas++;
        for (const rota of await pantallasTrasTomar(visitar)) failures.push(`${a.nombre}: ${rota}`);
      } catch (e) {
        failures.push(`${a.nombre}: ${e.message}`);
        await recuperar();
        await p.openAsOwner('admin', PIN).catch(() => {});
      }
    }
    reportCampaign(FAULT, { runs: files.length, failures, extra: `import: ${files.length} export files` });
    assert.deepEqual(failures, []);
  });

  test('the restore: refused with its message and nothing stored, or taken and every screen drawn', async () => {
    const r = seeded(20261215);
    const files = archivosMalos('copia', r, runs);
    const failures = [];
    let visitadas = 0;
    for (const [i, a] of files.entries()) {
      // Named in the future, so that each is the newest row of the list.
      const nombre = `zumi-reposteria-2099${String(101 + Math.floor(i / 1440)).padStart(4, '0')}-${String(Math.floor((i % 1440) / 60)).padStart(2, '0')}${String(i % 60).padStart(2, '0')}00.json`;
      writeFileSync(join(copias, nombre), a.bytes);
      try {
        // The widget reads the folder when it appears.
        await p.click(sel.nav('home'));
        await p.openAsOwner('admin', PIN);
        await js('window.__antesDeRestaurar = true');
        await p.click(`[data-copia="${nombre}"]`);
        await acceptDialog(app.session);
        const tomado = await waitFor(async () => {
          const seguia = await js('return window.__antesDeRestaurar === true').catch(() => null);
          if (seguia === false) return 'taken';
          if (seguia && (await p.textOf(sel.tid('copias-estado')))?.includes('No se pudo leer la copia')) return 'refused';
          return null;
        }, 60000, 'the restore') === 'taken';
        if (!tomado) {
          if (a.valido === true) failures.push(`${a.nombre}: refused`);
          if (JSON.stringify(await storedTexts(app.session)) !== JSON.stringify(antes)) failures.push(`${a.nombre}: refused, but the stored values changed`);
        } else {
          if (a.valido === false) failures.push(`${a.nombre}: taken`);
          const visitar = a.forma && visitadas < visitas;
          if (visitar) visitadas++;
          for (const rota of await pantallasTrasTomar(visitar)) failures.push(`${a.nombre}: ${rota}`);
        }
      } catch (e) {
        failures.push(`${a.nombre}: ${e.message}`);
        await recuperar();
      } finally {
        rmSync(join(copias, nombre), { force: true });
      }
    }
    reportCampaign(FAULT, { runs: files.length, failures, extra: `restore: ${files.length} backup files` });
    assert.deepEqual(failures, []);
  });

  test('restore points: a point or a month file cut, flipped, altered, missing or a link is refused and nothing changes', async () => {
    // The day's records date from May: their sales, expenses, returns and closings lie in month files.
    await app.session.executeAsync('const done = arguments[0]; window.__ZUMI__.invoke("store_backup", {}).then(done, done);');
    const hecho = readdirSync(copias).filter((n) => n.endsWith('.json.zz')).sort().at(-1);
    const meses = join(copias, 'meses');
    const intacto = readFileSync(join(copias, hecho));
    const nombrados = JSON.parse(inflateSync(intacto).toString('utf8')).meses.map((m) => m[2]);
    assert.ok(nombrados.length >= 3, `the point names its month files (${nombrados.length})`);
    const originales = new Map(nombrados.map((n) => [n, readFileSync(join(meses, n))]));
    // Its bytes under a name in the future, so that it stays the newest row of the list: every
    // attempt writes backups of its own, and the list shows only the newest eight.
    const punto = 'zumi-reposteria-20991231-235900.json.zz';
    const escribirPunto = (b) => writeFileSync(join(copias, punto), b);
    const volver = () => {
      escribirPunto(intacto);
      for (const [n, b] of originales) {
        rmSync(join(meses, n), { force: true });
        writeFileSync(join(meses, n), b);
      }
    };
    const r = seeded(20261216);
    const cortar = (b) => b.subarray(0, Math.floor(r() * b.length));
    const voltear = (b) => {
      const c = Buffer.from(b);
      const at = Math.floor(r() * c.length);
      c[at] ^= 1 + Math.floor(r() * 255);
      return c;
    };
    const DAÑOS = [
      ['the point cut', () => escribirPunto(cortar(intacto))],
      ['the point flipped', () => escribirPunto(voltear(intacto))],
      ['a month file missing', (m) => rmSync(join(meses, m))],
      ['a month file cut', (m) => writeFileSync(join(meses, m), cortar(originales.get(m)))],
      ['a month file flipped', (m) => writeFileSync(join(meses, m), voltear(originales.get(m)))],
      ['a month file altered', (m) => writeFileSync(join(meses, m),
        deflateSync(Buffer.from(inflateSync(originales.get(m)).toString('utf8').replace('"filas":[[', '"filas":[["1",'))))],
      ['a month file a link to another', (m) => {
        rmSync(join(meses, m));
        symlinkSync(join(meses, nombrados.find((n) => n !== m)), join(meses, m));
      }],
    ];
    const failures = [];
    const veces = runsOf(7, 40);
    for (let i = 0; i < veces; i++) {
      const [nombre, dañar] = DAÑOS[i < DAÑOS.length ? i : Math.floor(r() * DAÑOS.length)];
      const mes = nombrados[Math.floor(r() * nombrados.length)];
      volver();
      dañar(mes);
      try {
        await p.click(sel.nav('home'));
        await p.openAsOwner('admin', PIN);
        await js('window.__antesDeRestaurar = true');
        await p.click(`[data-copia="${punto}"]`);
        await acceptDialog(app.session);
        const desenlace = await waitFor(async () => {
          const seguia = await js('return window.__antesDeRestaurar === true').catch(() => null);
          if (seguia === false) return 'taken';
          if (seguia && (await p.textOf(sel.tid('copias-estado')))?.includes('No se pudo leer la copia')) return 'refused';
          return null;
        }, 60000, 'the restore');
        if (desenlace === 'taken') {
          // A flipped byte where zlib does not look leaves the point whole: it must then be the same records.
          await recargadoComoDueña();
          if (JSON.stringify(await storedTexts(app.session)) !== JSON.stringify(antes)) failures.push(`${nombre} (${mes}): taken`);
          await pantallasTrasTomar(false);
        } else if (JSON.stringify(await storedTexts(app.session)) !== JSON.stringify(antes)) {
          failures.push(`${nombre} (${mes}): refused, but the stored values changed`);
        }
      } catch (e) {
        failures.push(`${nombre}: ${e.message}`);
        await recuperar();
      }
    }
    volver();
    rmSync(join(copias, punto), { force: true });
    reportCampaign(FAULT, { runs: veces, failures, extra: `restore: ${veces} damaged restore points and month files` });
    assert.deepEqual(failures, []);
  });
});
