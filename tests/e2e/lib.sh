# Steps shared by the offscreen screenshot sessions (tests/e2e/*_screenshots.sh). Source it
# after `set -euo pipefail` and `here=...`; each session keeps its own steps and checks.

# e2e_begin PREFIX [build-dir] [out-dir]: sets build, out and a temporary data folder (gone at
# exit), clears out/PREFIX-*.png and runs the game offscreen, silent, with its settings in
# the data folder rather than the player's.
e2e_begin() {
  prefix="$1"
  build="${2:-$here/../../build}"
  out="${3:-$(mktemp -d)}"
  data="$(mktemp -d)"
  trap 'rm -rf "$data"' EXIT
  mkdir -p "$out"
  rm -f "$out/$prefix"-*.png
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$data/config"
}

# e2e_new_world NAME: makes a world of seed 4242 in the data folder and prints its id.
e2e_new_world() {
  "$build/starvane" --data-dir "$data" --new-world "$1" --seed 4242
}

# e2e_run LOG ARGS...: runs the game with the data folder and ARGS, output into LOG; on a
# failure shows the end of LOG and stops the session.
e2e_run() {
  local log="$1"
  shift
  "$build/starvane" --data-dir "$data" "$@" >"$log" 2>&1 || { tail -20 "$log" >&2; exit 1; }
}

# e2e_check_shots NAME...: each out/PREFIX-NAME.png exists and has a picture in it (a blank
# frame compresses to a few KB).
e2e_check_shots() {
  local name f
  for name in "$@"; do
    f="$out/$prefix-$name.png"
    if [ ! -s "$f" ] || [ "$(stat -c %s "$f")" -lt 30000 ]; then
      echo "missing or empty screenshot: $f" >&2
      exit 1
    fi
  done
}

# e2e_check_changed "A B"...: for each pair the screenshots PREFIX-A and PREFIX-B differ.
e2e_check_changed() {
  local pair a b
  for pair in "$@"; do
    read -r a b <<<"$pair"
    if cmp -s "$out/$prefix-$a.png" "$out/$prefix-$b.png"; then
      echo "nothing changed between $prefix-$a and $prefix-$b" >&2
      exit 1
    fi
  done
}
