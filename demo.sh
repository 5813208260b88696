#!/usr/bin/env bash
# Installs what is missing, builds, makes the demo folder ./demo on the first run and opens
# the client on it: ./demo.sh [user number] (1, the administrator, by default; 2 is a
# storekeeper without the warehouse designer).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
user="${1:-1}"

if ! [[ "$user" =~ ^[0-9]+$ ]]; then
  echo "usage: ./demo.sh [user number]" >&2
  exit 2
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "demo.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run it on a desktop, or under a virtual display:" >&2
  echo "  xvfb-run -a -s \"-screen 0 1600x1000x24\" ./demo.sh $user" >&2
  exit 1
fi

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${ORLAVIK_BUILD_DIR:-$root/build}"

export ORLAVIK_HOME="$root/demo"
builder="$build/tools/orlavik_demo_builder"
# A demo made by an older build may lack objects the program now reads: make it anew.
if [ -f "$ORLAVIK_HOME/connect.txt" ] && [ "$builder" -nt "$ORLAVIK_HOME/connect.txt" ]; then
  echo "The demo in $ORLAVIK_HOME was made by an older build; making it anew."
  rm -rf "$ORLAVIK_HOME"
fi
if [ ! -f "$ORLAVIK_HOME/connect.txt" ]; then
  rm -rf "$ORLAVIK_HOME"
  "$builder" "$ORLAVIK_HOME"
fi

echo "Starting the client as user $user on $ORLAVIK_HOME"
exec "$build/src/orlavik" "-$ORLAVIK_HOME/connect.txt" "-$user"
