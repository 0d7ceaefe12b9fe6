#!/usr/bin/env bash
# Runs a Windows program under Wine, headless, in a prefix of the build's own (made on first
# use, without Mono or Gecko: nothing here needs them). ZUMI_WINEPREFIX names the prefix.
set -euo pipefail
prefix=${ZUMI_WINEPREFIX:?ZUMI_WINEPREFIX names the Wine prefix}
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$(dirname "$prefix")"
(
  flock 9
  if [ ! -f "$prefix/system.reg" ]; then wineboot -i >/dev/null 2>&1; wineserver -w; fi
) 9>"$prefix.lock"
exec wine "$@"
