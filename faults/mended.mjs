// What each campaign found in the program while it was written, and how it was mended.
// Keys are the campaign names the tests report under.
export const MENDED = {
  crash:
    'the register showed a sale as done before its commit (a kill in those milliseconds lost it): the confirmation now waits for the records',
  'crash during a backup':
    'a write killed midway left its temporary (as large as a backup) in the folder for good: removed at the next start; ' +
    'restore points killed while month files were written again: nothing found (each file whole before the point that names it)',
  'bad stored values':
    'numbers beyond the safe integers drew "Infinity" (prices, costs, rate, deposits, expenses): read as 0; stock, packaging price and IVA below 0 read as 0; every screen and the shell behind an error boundary',
  'full disk': 'nothing lost: each sale at the limit was in the database or the newest backup, one alert per page life',
  'full disk (import)':
    'an import that did not fit said "✓ Respaldo restaurado": it now says only part was stored (each value whole or absent)',
  'backups folder unusable': 'nothing found: "No se pudo", sales stored, the next good backup pruned',
  'bad files':
    'a backup with a number beyond a double (1e400) was refused though valid: read as 0 where the restore never looks; an export nested too deep to be stored again was taken and then refused by the store: now refused as invalid; ' +
    'the host fuzz test planted a record nested exactly 1,000 levels and expected a refusal, while the store, the restore and the page take 1,000 and refuse 1,001: the test now plants both sides; ' +
    'restore points and month files cut, flipped, altered, swapped, missing, links and FIFOs: nothing found',
  'names and the bridge':
    'store_import without entries answered success and marked the move done; the store took keys outside "dulce_"; invoke threw instead of rejecting for arguments with no JSON: all mended; names and navigation: nothing found',
  secrets:
    'a plain PIN from an older export or automatic backup was written in clear into the records and the backup made at the reload (digested only at the next start): now digested before it is stored; nothing else found in stored values, the records file and its journal, backups, the export or the web profile',
};
