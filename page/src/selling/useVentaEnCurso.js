// The register's sale in progress outlives its screen: the cart and its charge choices stay in
// memory while the cashier looks at another screen, and are lost only with the page itself.
// An empty cart is not kept: the register then comes back as it starts.
import { useEffect, useState } from 'react';

let guardada = null;

/** [cart, setCart, cobro, setCobro], starting from the sale left in progress, if any. */
export function useVentaEnCurso(cartInicial, cobroInicial) {
  const [cart, setCart] = useState(() => guardada?.cart ?? cartInicial);
  const [cobro, setCobro] = useState(() => guardada?.cobro ?? cobroInicial);
  useEffect(() => {
    guardada = Array.isArray(cart) && cart.length > 0 ? { cart, cobro } : null;
  }, [cart, cobro]);
  return [cart, setCart, cobro, setCobro];
}
