// The register as a test rings up a sale: charging the cart and reading the new sale's id
// from the confirmation, the one way to find that sale again in the records.
import { sel } from './page.mjs';

/** Charges the cart as it stands; answers the sale's id (a text) once the confirmation shows. */
export async function charge(session, p, ms = 5000) {
  await p.click(sel.tid('cobrar'));
  await p.waitFor(sel.tid('venta-hecha'), ms);
  return session.execute('return document.querySelector(arguments[0]).dataset.id', [sel.tid('venta-hecha')]);
}

/** Opens "Vender", puts one of product `productId` in the cart and charges it; answers the sale's id. */
export async function sellOne(session, p, productId = 3, ms = 5000) {
  await p.click(sel.nav('vender'));
  await p.click(`${sel.tid('vender-tile')}[data-id="${productId}"]`);
  return charge(session, p, ms);
}
