// The interface kit in one import.
export { Card } from './Card.jsx';
export { H } from './H.jsx';
export { Badge } from './Badge.jsx';
export { Toggle } from './Toggle.jsx';
export { CostField } from './CostField.jsx';
export { CampoHora } from './CampoHora.jsx';
export { Modal } from './Modal.jsx';
export { campoLista, eleccionColores, inp, lab } from './fieldStyles.js';
export * from './format.js';
export * from './dates.js';
export * from './image.js';
