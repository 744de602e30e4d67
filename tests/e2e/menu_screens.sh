#!/bin/sh
# Screenshots of every menu screen (menu_screens_first.txt, menu_screens.txt,
# menu_screens_portrait.txt) into the folder given, default
# ./menu-shots. Needs a built ./build/starvane (or STARVANE=path) and python3 for the
# version server. Leaves no trace in the player's own data.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$(mkdir -p "${1:-menu-shots}" && cd "${1:-menu-shots}" && pwd)
bin=${STARVANE:-$here/../../build/starvane}
tmp=$(mktemp -d)
trap 'kill $server 2>/dev/null || true; rm -rf "$tmp"' EXIT

# A version record newer than this build, so the new-version window shows.
mkdir -p "$tmp/www" "$tmp/config/starvane" "$tmp/data"
printf '{"version":"9.9.9"}' > "$tmp/www/gamedata.json"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$tmp/www" >/dev/null 2>&1 &
server=$!
cat > "$tmp/config/starvane/config.json" <<JSON
{"versionUrl": "http://127.0.0.1:$port/gamedata.json",
 "ads": {"readySeconds": 0.5, "rewardedSeconds": 3.0}}
JSON
sleep 0.5

run() {
  XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8 \
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    "$bin" --width "$1" --height "$2" --script "$here/$3" --screenshot-dir "$out"
}
# A first start in English, then every screen in English and Russian, then portrait, each
# run with what the one before left (a world, the version seen, the language).
run 1280 720 menu_screens_first.txt
run 1280 720 menu_screens.txt
run 720 1280 menu_screens_portrait.txt
echo "screenshots in $out"
