#!/usr/bin/env bash
# Runs a Windows program under Wine, headless, in a prefix of the build's own (made on first
# use, without Mono or Gecko: nothing here needs them). ZUMI_WINEPREFIX names the prefix.
set -euo pipefail
prefix=${ZUMI_WINEPREFIX:?ZUMI_WINEPREFIX names the Wine prefix}
# A home of its own: Wine links the prefix's Desktop and Documents to $HOME, and nothing a
# test installs may land in the real one. No menu entries are made for the real desktop.
export HOME=$prefix-home
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$(dirname "$prefix")" "$HOME"
(
  flock 9
  if [ ! -f "$prefix/system.reg" ]; then wineboot -i >/dev/null 2>&1; wineserver -w; fi
) 9>"$prefix.lock"
exec wine "$@"
