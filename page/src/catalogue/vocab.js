// The catalogue's fixed vocabularies and the icons shown where a record has none.

/** Product categories, in the order of the editor's chips and the register's filter. */
export const CATS = Object.freeze(['Tortas', 'Cupcakes', 'Galletas', 'Postres', 'Dulces', 'Bebidas', 'Otros']);

/** Base units of the pantry: grams, millilitres, pieces. */
export const UNIDADES = Object.freeze(['g', 'ml', 'und']);

/** Icons offered for products. */
export const EMOJIS = Object.freeze([
  '🎂', '🧁', '🍰', '🍪', '🍩', '🍮', '🍫', '🥧', '🍓', '🍯', '🥐',
  '🍞', '🥖', '🍬', '🍭', '🍨', '🍦', '☕', '🥤', '🎉', '💝', '🌸',
]);

/** The ingredient editor's own short list of icons. */
export const EMOJIS_ING = Object.freeze(['🌾', '🧂', '🥚', '🧈', '🥛', '🥫', '🍫', '🟤']);

export const EMOJI_ING = '🥣';
export const EMOJI_PRODUCTO = '🧁';
