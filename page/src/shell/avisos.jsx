// The two places a drawing fault can be caught, and what each offers instead.
import { AvisoFallo } from './AvisoFallo.jsx';

export const TITULO_PANTALLA = 'Esta pantalla no se pudo mostrar';
export const TITULO_APP = 'La app tuvo un problema al mostrarse';

/** A screen failed: back to "Inicio", trying it afresh (Inicio itself may be the one). */
export const avisoDePantalla = (go) => (detalles, reintentar) => (
  <AvisoFallo
    titulo={TITULO_PANTALLA}
    detalles={detalles}
    accion={{
      texto: '🏠 Volver a Inicio',
      onClick: () => {
        reintentar();
        go('home');
      },
    }}
  />
);

/** The shell itself failed: nothing is left to navigate with, so the way on is a reload. */
export const avisoDeApp = (recargar) => (detalles) => (
  <div style={{ padding: 16 }}>
    <AvisoFallo titulo={TITULO_APP} detalles={detalles} accion={{ texto: '🔄 Recargar la app', onClick: recargar }} />
  </div>
);
