// The navigation list, in display order. Owner-only screens sit behind the PIN gate while locked.

export const NAV = [
  { id: 'home', label: 'Inicio', icon: '🏠', ownerOnly: false },
  { id: 'vender', label: 'Vender', icon: '🛒', ownerOnly: false },
  { id: 'encargos', label: 'Encargos', icon: '🎂', ownerOnly: false },
  { id: 'productos', label: 'Recetas y productos', icon: '🧁', ownerOnly: true },
  { id: 'ingredientes', label: 'Ingredientes', icon: '🥚', ownerOnly: true },
  { id: 'gastos', label: 'Gastos', icon: '💸', ownerOnly: true },
  { id: 'balance', label: 'Balance', icon: '📊', ownerOnly: true },
  { id: 'reportes', label: 'Reportes', icon: '📈', ownerOnly: true },
  { id: 'admin', label: 'Administrador', icon: '🔒', ownerOnly: true },
];

/** The NAV row of a screen id, or undefined for an unknown id. */
export function navItem(id) {
  return NAV.find((n) => n.id === id);
}
