#!/usr/bin/env bash
# Shows that the soak's checks catch what they claim to: tools/soak/soak.py is run against
# tools/soak/fake_starvane.py, which behaves, crashes, hangs, writes a bad save, leaves a
# temporary file or leaks memory on demand. Each fault must fail the run with its own
# message; the well-behaved fake must pass. Takes about a minute.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
fails=0
check() {  # check FAULT EXPECTED-EXIT PATTERN
  local out code
  out=$(SOAK_FAKE="$1" python3 "$here/soak.py" 0.2 --seed 7 --binary "$here/fake_starvane.py" \
          --limit-floor 2 --limit-factor 3 2>&1)
  code=$?
  if [ "$code" -ne "$2" ] || ! grep -q -- "$3" <<<"$out"; then
    echo "FAIL: fault '$1': exit $code (wanted $2), no line matching '$3'" >&2
    echo "$out" | tail -15 >&2
    fails=$((fails + 1))
  else
    echo "ok: $1 -> $(grep -m1 -- "$3" <<<"$out" | sed 's/^ *//')"
  fi
  # A failing run keeps its folder for inspection; the self-test cleans up after itself.
  local kept
  kept=$(sed -n 's/.*kept for inspection: \([^ ]*\).*/\1/p' <<<"$out")
  [ -n "$kept" ] && rm -rf "$kept"
}
check ok 0 "result: *PASS"
check crash 1 "crash or error: signal 11"
check hang 1 "hang: still running"
check badsave 1 "worlddata.txt does not read back as JSON"
check tmpfile 1 "temporary files left in the world folder"
check leak 1 "RSS grew"
check creep 1 "RSS grows steadily"
exit $((fails > 0))
