#!/bin/sh
# Starts one shipped scene on its own, headless, on a fresh data folder, as `velmora --scene NAME` does, and
# runs it for 600 frames. ctest fails the run on any error or exception line.
velmora=$1
scene=$2
data=$(mktemp -d "${TMPDIR:-/tmp}/velmora-scene-XXXXXX") || exit 1
"$velmora" --headless --scene "$scene" --frames 600 --data-dir "$data"
status=$?
rm -rf "$data"
exit $status
