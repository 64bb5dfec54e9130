#!/usr/bin/env bash
# The study hubs from the homes: the English hub with its tour, an item, the back key, the menu and home;
# the Korean hub from the infant home and the arithmetic hub from the primary home, each to an item and back.
# usage: study_hubs.sh MOA ASSETS OUTDIR
set -euo pipefail
moa=$1 assets=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }
run() {  # name, then the script on stdin
  "$moa" --headless --log debug --assets "$assets" --data-dir "$out/data_$1" --script /dev/stdin 2> "$out/$1.log" ||
    { cat "$out/$1.log" >&2; fail "$1: moa exited with an error"; }
}
run infant <<SCRIPT
wait 4500
tap-on m_Age.mcPos4
tap-on m_Choice.btn2
tap-on b_start
wait 1500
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

run primary <<SCRIPT
wait 4500
tap-on m_Age.mcPos9
tap-on m_Choice.btn1
tap-on b_start
wait 1500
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
