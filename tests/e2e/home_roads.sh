#!/usr/bin/env bash
# From the infant home through the players: the English hub, a video and the sign-up view each open and
# the back key returns home; on the home it opens the exit popup, whose back key returns home.
# usage: home_roads.sh MOA ASSETS OUTDIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash" "$@"
cat > "$out/script.txt" <<SCRIPT
$(intro 4 2)
expect-view uiHomeA
tap-on mnuE
wait 3000
expect-view uiPlayS
back
wait 1500
expect-view uiHomeA
tap-on mnuF
wait 1500
expect-view uiPlayV
back
wait 1500
expect-view uiHomeA
tap-on mnuL
wait 1500
expect-view uiPlayW
back
wait 1500
expect-view uiHomeA
back
wait 500
expect-view uiExitPopA
back
wait 100
expect-view uiHomeA
deactivate
wait 100
activate
wait 100
shot $out/home.png
SCRIPT
"$moa" --headless --assets "$assets" --data-dir "$out/data" --script "$out/script.txt" 2> "$out/log.txt" ||
  { cat "$out/log.txt" >&2; fail "moa exited with an error"; }
! grep -q 'cannot load module modules/STUDY' "$out/log.txt" || fail "the study hub is not packaged"
grep -q 'is not built' "$out/log.txt" && fail "a screen of this road is not built"
exit 0
