#!/usr/bin/env bash
# virtual_display.sh WxHxDEPTH COMMAND...: runs COMMAND under a virtual X display (Xvfb) of its own and
# exits with its status. Xvfb picks a free display number itself (-displayfd), so runs started together,
# from this build tree or any other, never race for one.
set -u
screen=$1
shift
coproc XVFB { exec Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp -noreset 2>/dev/null; }
xvfb=$XVFB_PID
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT
# The display number comes once the server takes connections.
if ! read -r number <&"${XVFB[0]}"; then
  echo "virtual_display: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
