// Screen state tied to a store key: read once when the screen appears, written on every change,
// and read again when the store says the value changed from outside (the rest of the records).
import { useEffect, useRef, useState } from 'react';

/** Builds the hook over one store, so the page and the tests can bring their own. */
export function createUsePersist(store) {
  return function usePersist(key, initial) {
    const [value, setValue] = useState(() => store.get(key, initial));
    const inicial = useRef(initial);
    // A change told as an updater (a number the store was given) is applied to the latest value,
    // so one made meanwhile by a screen is never lost; any other is read from the store.
    useEffect(() => store.subscribe?.(key, (actualizar) =>
      setValue(typeof actualizar === 'function' ? actualizar : store.get(key, inicial.current))), [key]);
    // Runs after the first render too: appearing alone writes the key and schedules a backup.
    // The key of a call site never changes, so the value alone drives the write.
    useEffect(() => {
      store.set(key, value);
    }, [value]);
    return [value, setValue];
  };
}
