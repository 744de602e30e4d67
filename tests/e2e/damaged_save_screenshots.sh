#!/bin/sh
# Screenshots of a world whose save cannot be read, played offline (damaged_save.txt), into
# the folder given, default ./damaged-save-shots. Needs a built ./build/starvane (or
# STARVANE=path). Leaves no trace in the player's own data.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$(mkdir -p "${1:-damaged-save-shots}" && cd "${1:-damaged-save-shots}" && pwd)
bin=${STARVANE:-$here/../../build/starvane}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/config/starvane" "$tmp/data"
# Offline: the version record's address is a port where nothing listens.
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
printf '{"versionUrl": "http://127.0.0.1:%s/gamedata.json"}\n' "$port" > "$tmp/config/starvane/config.json"
export XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 \
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
world=$("$bin" --data-dir "$tmp/data/starvane" --new-world "Broken" --seed 515151 | tail -1 | cut -f1)
printf '{"playerHealth": 100, "inventory' > "$tmp/data/starvane/worlds/$world/worlddata.txt"
"$bin" --width 1280 --height 720 --data-dir "$tmp/data/starvane" --script "$here/damaged_save.txt" \
  --screenshot-dir "$out" > "$tmp/log.txt" 2>&1
grep -q "World not entered: its save cannot be read" "$tmp/log.txt"
echo "screenshots in $out"
