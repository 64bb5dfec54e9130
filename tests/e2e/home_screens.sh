#!/usr/bin/env bash
# Every button of both homes and back (today's learning has its own road), the options screen to the
# other edition and the home that follows, and the exit popup's exit ending the program with code 0.
# usage: home_screens.sh MOA ASSETS OUTDIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash" "$@"
# A button that opens a player, the player, and the home its back key comes back to.
player() { printf 'tap-on %s\nwait 3000\nexpect-view %s\nback\nwait 1500\nexpect-view %s\n' "$1" "$2" "$3"; }
{
  cat <<SCRIPT
$(intro 5 1)
expect-view uiHomeA
tap-on mnuB
wait 700
expect-view uiLibrary
tap-on topC
wait 700
expect-view uiHomeA
tap-on mnuG
wait 700
expect-view uiKeyA
back
wait 700
expect-view uiHomeA
tap-on mnuM
wait 350
expect-view uiOptionA
shot $out/options-infant.png
tap-on btnA
wait 350
expect-view uiHomeA
back
wait 350
expect-view uiExitPopA
shot $out/exit-infant.png
back
wait 350
expect-view uiHomeA
back
wait 350
SCRIPT
  player btnB uiPlayW uiHomeA
  for b in mnuC mnuE; do player $b uiPlayS uiHomeA; done
  for b in mnuF mnuH mnuI mnuK; do player $b uiPlayV uiHomeA; done
  player mnuJ uiPlayE uiHomeA
  player mnuL uiPlayW uiHomeA
  cat <<SCRIPT
tap-on mnuM
wait 350
tap-on btnD
tap-on btnF
shot $out/options-changed.png
tap-on btnB
wait 700
expect-view uiHomeB
shot $out/home-primary.png
tap-on mnuB
wait 700
expect-view uiLibrary
back
wait 700
expect-view uiHomeB
tap-on mnuG
wait 700
expect-view uiKeyA
tap-on topA
wait 700
expect-view uiHomeB
SCRIPT
  for b in mnuD mnuE; do player $b uiPlayS uiHomeB; done
  for b in mnuF mnuH mnuI mnuK; do player $b uiPlayV uiHomeB; done
  player mnuJ uiPlayE uiHomeB
  player mnuL uiPlayW uiHomeB
  cat <<SCRIPT
tap-on mnuM
wait 350
expect-view uiOptionB
shot $out/options-primary.png
back
wait 350
expect-view uiHomeB
back
wait 350
expect-view uiExitPopB
shot $out/exit-primary.png
tap-on btnA
wait 100
shot $out/after-exit.png
SCRIPT
} > "$out/script.txt"
"$moa" --headless --log debug --assets "$assets" --data-dir "$out/data" --script "$out/script.txt" 2> "$out/log.txt" ||
  { cat "$out/log.txt" >&2; fail "moa exited with code $?"; }
[ -e "$out/after-exit.png" ] && fail "the program went on after the exit button"
# The options screen turned the sound off: the primary home's hubs are told so.
grep -q 'modules/STUDY/math.mod?name=.*&sound=2' "$out/log.txt" || fail "the sound setting did not reach the hub"
grep -q 'modules/STUDY/korn.mod?name=.*&sound=1' "$out/log.txt" || fail "the infant hub was not opened with sound on"
# The exit popup's sign-up button opened the sign-up page.
[ "$(grep -c 'modules/sign.mod?name=.*&type=B' "$out/log.txt")" -ge 3 ] || fail "a sign-up button did not open its page"
grep 'is not built' "$out/log.txt" && fail "a screen of the homes is not built"
# Each options tile shows what it chooses: no two tiles look alike (the marks stand in the first column).
tile() { convert "$out/options-infant.png" -crop "280x180+$1+$2" +repage -format '%#' info:; }
tiles="$(tile 703 361) $(tile 1023 361) $(tile 703 571) $(tile 1023 571)"
[ "$(printf '%s\n' $tiles | sort -u | wc -l)" -eq 4 ] || fail "two options tiles look alike"
exit 0
