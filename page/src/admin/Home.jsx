// "Inicio": the day at a glance for whoever stands at the counter. It only reads.
import { tono } from '../kit/tonos.js';
import { H } from '../kit/H.jsx';
import { Card } from '../kit/Card.jsx';
import { fmt, numero, bs, usd } from '../kit/format.js';
import { texto as txt } from '../readers/leer.js';
import { inicioDia } from '../finance/fechas.js';
import { cifrasHoy, encargosActivos } from './inicio.js';
import { ProximasEntregas } from './ProximasEntregas.jsx';
import { Alertas } from './Alertas.jsx';
import { AMBAR, VERDE } from './estilos.js';
import { recordar } from '../kit/recordar.js';

const fila = { display: 'flex', gap: 14, flexWrap: 'wrap', marginBottom: 16 };

function Cifra({ id, icono, label, valor, color, linea }) {
  return (
    <Card data-testid={id} style={{ flex: '1 1 150px', minWidth: 150, padding: '16px 18px' }}>
      <div style={{ color: 'var(--text3)', fontSize: 13, fontWeight: 600 }}>{`${icono} ${label}`}</div>
      <div data-testid="valor" style={{ fontFamily: 'var(--font-title)', fontWeight: 800, fontSize: 28, margin: '4px 0 2px', color: tono(color) ?? 'var(--text)' }}>
        {valor}
      </div>
      <div data-testid="linea" style={{ color: 'var(--text3)', fontSize: 12.5 }}>{linea}</div>
    </Card>
  );
}

// Kept between visits: with no new sale, Inicio opens without walking the history again.
const cifrasVistas = recordar(cifrasHoy);
const encargosVistos = recordar((encargos, desde) => encargosActivos(encargos, new Date(desde)));

const grande = { flex: '1 1 220px', padding: '18px 20px', fontSize: 17, borderRadius: 14 };

export function Home({ go, irVender, productos, ings, encargos, ventas, unlocked, bcv, tiendaNombre, codigoPais, cajeros = null, cajaActiva = false }) {
  const ahora = Date.now();
  const desde = inicioDia(ahora);
  const hoy = cifrasVistas(ventas, desde);
  const { activos, urgentes } = encargosVistos(encargos, desde);
  const negocio = txt(tiendaNombre);

  return (
    <div data-screen="home" style={{ animation: 'fadeUp .4s ease' }}>
      <H title="Inicio" sub={`Resumen de ${negocio || 'tu repostería'}. Vende de vitrina o registra un encargo.`} />
      <div style={fila}>
        <Cifra id="hoy-ventas" icono="🛒" label="Ventas de hoy" valor={`${usd(hoy.ventas)}`} linea={`${bs(hoy.ventas * numero(bcv))}`} />
        <Cifra
          id="hoy-encargos"
          icono="🎂"
          label="Encargos activos"
          valor={String(activos.length)}
          color={urgentes > 0 ? AMBAR : undefined}
          linea={urgentes > 0 ? `${urgentes} para hoy/mañana ⚠️` : 'al día'}
        />
        {unlocked ? (
          <Cifra id="hoy-ganancia" icono="💰" label="Ganancia de hoy" valor={`${usd(hoy.ganancia)}`} color={VERDE} linea="cobrado − costo" />
        ) : null}
      </div>
      <div style={fila}>
        <button type="button" className="btn-primary ph" data-testid="ir-vender" style={grande} onClick={irVender}>
          🛒 Vender de vitrina
        </button>
        <button type="button" className="btn-secondary ph" data-testid="ir-encargo" style={grande} onClick={() => go('encargos')}>
          🎂 Nuevo encargo
        </button>
      </div>
      <div style={{ ...fila, alignItems: 'flex-start' }}>
        <ProximasEntregas activos={activos} negocio={negocio} codigoPais={codigoPais} hoy={new Date(ahora)}
          verTodos={() => go('encargos')} />
        <Alertas ings={ings} productos={productos} cajeros={cajeros} cajaActiva={cajaActiva} />
      </div>
    </div>
  );
}
