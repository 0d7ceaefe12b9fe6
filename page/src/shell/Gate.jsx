// Stands in for an owner-only screen while the application is locked.
import { PinCard } from '../pin/PinCard.jsx';

const caja = { maxWidth: 360, margin: '40px auto 0', animation: 'fadeUp .4s ease' };

export function Gate({ titulo, pin, cambiarPin, onUnlock }) {
  return (
    <div data-testid="gate" style={caja}>
      <PinCard pin={pin} onUnlock={onUnlock} cambiarPin={cambiarPin} titulo={titulo} />
    </div>
  );
}
