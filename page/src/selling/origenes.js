// Sale types the register writes into `origen`; order payments write "Encargo".
export const ORIGENES = Object.freeze(['Tienda', 'Delivery']);
export const ORIGEN_ICONO = Object.freeze({ Tienda: '🏪', Delivery: '🛵' });
