// The PIN in force until the owner chooses one: a build setting that esbuild writes in
// through `__ZUMI_DEFAULT_PIN__`. Outside the bundle (tests) the identifier is undefined.
/* global __ZUMI_DEFAULT_PIN__ */
export const PIN_DEFECTO = typeof __ZUMI_DEFAULT_PIN__ === 'string' ? __ZUMI_DEFAULT_PIN__ : '8629';
