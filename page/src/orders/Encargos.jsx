// The custom orders: active and delivered tabs of order cards, the new-order and deposit
// dialogs, and the steps of an order (deposit, preparation, delivery, note, deletion).
// Every deposit becomes a sale; the sales history is read only to print one deposit's receipt.
import { eleccionColores } from '../kit/fieldStyles.js';
import { useState } from 'react';
import { H } from '../kit/H.jsx';
import { Card } from '../kit/Card.jsx';
import { numero } from '../kit/format.js';
import { leerIngs, leerProductos, nombreDe } from '../catalogue/leer.js';
import { filaEncabezado } from '../catalogue/estilos.js';
import { tomarIngredientes } from '../catalogue/producir.js';
import { anteponerVenta, datosReimpresion } from '../selling/venta.js';
import { ventaDelAbono } from './reciboAbono.js';
import {
  abono, agregarPago, anteponerEncargo, pagosDe, datosNota, estadoDe, ordenActivos, ordenEntregados, pasarAEntregado,
  pasarAPreparando, PENDIENTE, preguntaEliminar, preguntaEntregar, preguntaIngredientes, quitarEncargo, recetaPorDescontar, restaDe,
  ordenCancelados, editarEncargo, cancelarEncargo, preguntaCancelar, preguntaDevolverAbonos, CANCELADO, marcarAbonoDevuelto,
} from './encargos.js';
import { ventasADevolver } from './cancelar.js';
import { devolver } from '../selling/devolucion.js';
import { EncargoCard } from './EncargoCard.jsx';
import { EncargoModal } from './EncargoModal.jsx';
import { AbonoModal } from './AbonoModal.jsx';
import { avisar, confirmar } from '../kit/dialogo.jsx';

const SUB = 'Pedidos por encargo: cliente, fecha de entrega, abonos y saldo. El corazón de tu repostería.';
const VACIO = {
  activos: 'No hay encargos activos. Registra el próximo con “＋ Nuevo encargo”.',
  entregados: 'Aún no hay encargos entregados.',
  cancelados: 'No hay encargos cancelados.',
};

function pestana(elegida) {
  return {
    padding: '8px 16px',
    borderRadius: 10,
    ...eleccionColores(elegida),
    fontWeight: 700,
    fontSize: 13.5,
    cursor: 'pointer',
  };
}

export function Encargos({
  encargos, setEncargos, productos, ings, setIngs, ventas, setVentas, bcv, imprimirEncargo, unlocked, imprimirRecibo = () => {}, taxCfg,
  setDevoluciones = () => {}, firma = () => ({}),
}) {
  const tasa = numero(bcv);
  const [tab, setTab] = useState('activos');
  // null, { tipo: 'nuevo' } or { tipo: 'abono', e }
  const [dialogo, setDialogo] = useState(null);
  const cerrar = () => setDialogo(null);

  const activos = ordenActivos(encargos);
  const cancelados = ordenCancelados(encargos);
  const vistos = tab === 'activos' ? activos : tab === 'cancelados' ? cancelados : ordenEntregados(encargos);

  // A deposit: cut to the balance due (with the message), a sale at the front of the sales,
  // and the payment entry appended to the order as it stands in the latest list.
  const registrarPago = (e, monto, method) => {
    const ahora = Date.now();
    const r = abono(e, monto, method, tasa, ahora, Math.random(), firma());
    if (r.aviso) avisar(r.aviso, 'Abono');
    if (!r.pago) return;
    setVentas(anteponerVenta(r.venta));
    setEncargos(agregarPago(e, r.pago));
  };

  const registrar = (e, deposito, method) => {
    setEncargos(anteponerEncargo(e));
    if (deposito > 0) registrarPago(e, deposito, method);
    cerrar();
  };

  const aPreparando = async (e) => {
    if (estadoDe(e) !== PENDIENTE) return;
    const p = recetaPorDescontar(e, leerProductos(productos));
    let descontado = false;
    if (p && await confirmar({ titulo: 'Preparar encargo', texto: preguntaIngredientes(nombreDe(p)), verbo: 'Descontar', cancelar: 'No descontar' })) {
      setIngs(tomarIngredientes(p, 1));
      descontado = true;
    }
    setEncargos(pasarAPreparando(e, descontado));
  };

  const entregar = async (e) => {
    const resta = restaDe(e);
    if (resta > 0 && !(await confirmar({ titulo: 'Entregar encargo', texto: preguntaEntregar(resta), verbo: 'Entregar' }))) return;
    setEncargos(pasarAEntregado(e, Date.now()));
  };

  const eliminar = async (e) => {
    if (!unlocked) return;
    if (!(await confirmar({ titulo: 'Eliminar encargo', texto: preguntaEliminar(e), verbo: 'Eliminar', peligro: true }))) return;
    setEncargos(quitarEncargo(e));
  };

  const guardarEdicion = (e, cambios) => {
    setEncargos(editarEncargo(e, cambios));
    cerrar();
  };

  // Cancelling (owner only, asked first) keeps the order, marked; its deposits can go back
  // through Balance's return, each sale returned and the order's deposit marked with it.
  const cancelar = async (e) => {
    if (!unlocked || estadoDe(e) === CANCELADO) return;
    if (!(await confirmar({ titulo: 'Cancelar encargo', texto: preguntaCancelar(e), verbo: 'Cancelar encargo', cancelar: 'Volver', peligro: true }))) return;
    const ahora = Date.now();
    const aDevolver = ventasADevolver(ventas, e);
    if (aDevolver.length > 0) {
      const monto = aDevolver.reduce((s, v) => s + numero(v.total), 0);
      if (await confirmar({ titulo: 'Devolver abonos', texto: preguntaDevolverAbonos(aDevolver.length, monto), verbo: 'Devolver', peligro: true })) {
        aDevolver.forEach((v, k) => {
          const cambios = devolver(v, ahora + k, firma({ delDueno: true }));
          setVentas(cambios.ventas);
          setDevoluciones(cambios.devoluciones);
          setEncargos(marcarAbonoDevuelto(v, ahora + k));
        });
      }
    }
    setEncargos(cancelarEncargo(e, ahora));
  };

  return (
    <div data-screen="encargos" style={{ animation: 'fadeUp .4s ease' }}>
      <div style={filaEncabezado}>
        <H title="Encargos" sub={SUB} />
        <button type="button" className="btn-primary ph" data-testid="encargo-nuevo" onClick={() => setDialogo({ tipo: 'nuevo' })}>
          ＋ Nuevo encargo
        </button>
      </div>

      <div style={{ display: 'flex', gap: 8, marginBottom: 14 }}>
        <button type="button" data-testid="tab-activos" aria-pressed={tab === 'activos'} style={pestana(tab === 'activos')}
          onClick={() => setTab('activos')}>
          {`Activos (${activos.length})`}
        </button>
        <button type="button" data-testid="tab-entregados" aria-pressed={tab === 'entregados'} style={pestana(tab === 'entregados')}
          onClick={() => setTab('entregados')}>
          Entregados
        </button>
        {cancelados.length > 0 || tab === 'cancelados' ? (
          <button type="button" data-testid="tab-cancelados" aria-pressed={tab === 'cancelados'} style={pestana(tab === 'cancelados')}
            onClick={() => setTab('cancelados')}>
            Cancelados
          </button>
        ) : null}
      </div>

      <div style={{ display: 'grid', gap: 10 }}>
        {vistos.map((e, k) => (
          <EncargoCard
            key={`${k}-${String(e.id)}`}
            e={e}
            bcv={tasa}
            unlocked={unlocked}
            onAbonar={() => setDialogo({ tipo: 'abono', e })}
            onPreparar={() => aPreparando(e)}
            onEntregar={() => entregar(e)}
            onImprimir={() => imprimirEncargo(datosNota(e))}
            onEliminar={() => eliminar(e)}
            onEditar={() => setDialogo({ tipo: 'editar', e })}
            onCancelar={() => cancelar(e)}
            onReciboAbono={(k) => imprimirRecibo(datosReimpresion(ventaDelAbono(ventas, e, pagosDe(e)[k]), taxCfg))}
          />
        ))}
        {vistos.length === 0 ? (
          <Card data-testid="encargos-vacio" style={{ padding: 24, textAlign: 'center', color: 'var(--text3)' }}>
            {VACIO[tab]}
          </Card>
        ) : null}
      </div>

      {dialogo?.tipo === 'nuevo' ? (
        <EncargoModal productos={leerProductos(productos)} ings={leerIngs(ings)} onClose={cerrar} onRegistrar={registrar} />
      ) : null}
      {dialogo?.tipo === 'editar' ? (
        <EncargoModal productos={leerProductos(productos)} ings={leerIngs(ings)} onClose={cerrar} editando={dialogo.e}
          onGuardar={(cambios) => guardarEdicion(dialogo.e, cambios)} />
      ) : null}
      {dialogo?.tipo === 'abono' ? (
        <AbonoModal encargo={dialogo.e} bcv={tasa} onClose={cerrar}
          onRegistrar={(monto, method) => {
            registrarPago(dialogo.e, monto, method);
            cerrar();
          }} />
      ) : null}
    </div>
  );
}
