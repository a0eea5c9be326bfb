#!/usr/bin/env bash
# Starts the module stand-in and the water-bed heater module's stand-in on pseudo-terminals
# and the monitor connected to them as COM1 and COM2.
set -euo pipefail
bin=${1:-build/bin}
fifo=$(mktemp -u); mkfifo "$fifo"
bedfifo=$(mktemp -u); mkfifo "$bedfifo"
"$bin/ModuleStandin" >"$fifo" &
standin=$!
"$bin/BedStandin" >"$bedfifo" &
bed=$!
trap 'kill $standin $bed 2>/dev/null || true; rm -f "$fifo" "$bedfifo"' EXIT
exec 3<"$fifo"
read -r device <&3
exec 4<"$bedfifo"
read -r beddevice <&4
echo "module stand-in on $device, water-bed stand-in on $beddevice"
# A new user's water bed opens the port the configuration file names: without a file, the
# one a missing file gives, with port 2, so that "Water Bed" finds the stand-in.
folder=${BELLCOURT_PROGRAM_DIR:-$bin}
if [ ! -e "$folder/PC-VRD.cfg" ]; then
  for v in 1 2 1596 8100 8280 9000 2520 115 40000 45000; do
    printf "\\x$(printf %02x $((v & 255)))\\x$(printf %02x $(((v >> 8) & 255)))\\x$(printf %02x $(((v >> 16) & 255)))\\x$(printf %02x $(((v >> 24) & 255)))"
  done >"$folder/PC-VRD.cfg"
fi
BELLCOURT_COM1="$device" BELLCOURT_COM2="$beddevice" "$bin/Bellcourt" "$@"
