#!/usr/bin/env bash
# Starts the module stand-in on a pseudo-terminal and the monitor connected to it as COM1.
set -euo pipefail
bin=${1:-build/bin}
fifo=$(mktemp -u); mkfifo "$fifo"
"$bin/ModuleStandin" >"$fifo" &
standin=$!
trap 'kill $standin 2>/dev/null || true; rm -f "$fifo"' EXIT
exec 3<"$fifo"
read -r device <&3
echo "module stand-in on $device"
BELLCOURT_COM1="$device" "$bin/Bellcourt" "$@"
