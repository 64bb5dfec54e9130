#!/usr/bin/env bash
# The study hubs from the homes: the English hub with its tour, an item, the back key, the menu and home;
# the Korean hub from the infant home and the arithmetic hub from the primary home, each to an item and back.
# usage: study_hubs.sh MOA ASSETS OUTDIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash" "$@"
run_stdin infant <<SCRIPT
$(intro 4 2)
expect-view uiHomeA
tap-on mnuE
wait 3000
expect-view uiPlayS
shot $out/en_tour.png
tap-on mcSwipe.mcPos7
wait 800
shot $out/en_transition.png
wait 3000
expect-view uiPlayS
back
wait 1500
dump $out/en_menu.txt
shot $out/en_menu.png
back
wait 1500
expect-view uiHomeA
tap-on mnuC
wait 3000
expect-view uiPlayS
shot $out/ko_menu.png
tap-on mcPos5
wait 4000
back
wait 1500
dump $out/ko_menu.txt
tap-on mcHome
wait 1500
expect-view uiHomeA
SCRIPT
grep -q 'key 7 loads EN/EN_C_05' "$out/infant.log" || fail "the English item 7 was not asked for"
grep -q 'loaded EN/EN_C_05' "$out/infant.log" || fail "the word practice did not load"
grep -q 'key 5 loads VEMA/VEMA_05' "$out/infant.log" || fail "the Korean item 5 was not asked for"
grep -q '"mcSwipe".*' "$out/en_menu.txt" || fail "the English menu did not come back"
grep -q 'frame .* "narration" stopped' "$out/en_menu.txt" || fail "the English menu came back with its tour"
grep -q '"mcPos5"' "$out/ko_menu.txt" || fail "the Korean menu did not come back"

run_stdin primary <<SCRIPT
$(intro 9 1)
expect-view uiHomeB
tap-on mnuD
wait 3000
expect-view uiPlayS
shot $out/math_menu.png
tap-on mcSwipe.mcPos2
wait 4000
back
wait 1500
dump $out/math_menu.txt
back
wait 1500
expect-view uiHomeB
SCRIPT
grep -q 'key 2 loads ../video with MATH2/MATH2_02.mp4' "$out/primary.log" || fail "the arithmetic item 2 was not asked for"
grep -q '"mcSwipe"' "$out/math_menu.txt" || fail "the arithmetic menu did not come back"
