#!/usr/bin/env bash
# The Korean word-card game from the infant home: the Korean hub's menu, item 5, a refused and a missed drop,
# the eight words in their order by drags, the ending and the end popup, its out, the game's out to the
# menu, and home. Screenshots of each step land in OUTDIR.
# usage: word_cards.sh MOA ASSETS OUTDIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash" "$@"

# Middle of tile n (homes in two rows of four) and of the question card.
tile() { local n=$1; echo "$((440 + 350 * ((n - 1) % 4))) $(( n <= 4 ? 660 : 900 ))"; }
card="960 300"
drag() {  # tile, then where it is let go
  local from; from=$(tile "$1")
  echo "press $from"
  echo "move 700 480"
  echo "move $2"
  echo "release $2"
}

{
  cat <<SCRIPT
$(intro 4 2)
expect-view uiHomeA
shot $out/01_infant_home.png
tap-on mnuC
wait 1500
expect-view uiPlayS
shot $out/02_korean_hub.png
wait 1500
shot $out/03_menu.png
tap-on mcPos5
wait 4000
shot $out/04_intro.png
wait 23000
dump $out/game.txt
shot $out/05_word1.png
tap-on mcAnimation.btnHelp
wait 500
shot $out/05_help.png
dump $out/help.txt
tap-on mcHelp.btnClose
wait 500
dump $out/help_closed.txt
SCRIPT
  # Word 4 is asked: a tile of the other group is refused, a drop beside the card is missed.
  drag 5 "$card"
  echo "wait 200"
  echo "shot $out/06_refused.png"
  drag 1 "150 330"
  echo "wait 1000"
  k=0
  for n in 4 5 8 1 3 6 7 2; do
    k=$((k + 1))
    drag "$n" "$card"
    echo "wait 700"
    echo "shot $out/07_answer$k.png"
    echo "dump $out/answer$k.txt"
    echo "wait 4300"
  done
  cat <<SCRIPT
shot $out/08_ending.png
wait 4000
wait 1000
shot $out/09_popup.png
dump $out/popup.txt
tap-on mcPopup.btnOut
wait 500
shot $out/10_after_out.png
dump $out/after_out.txt
tap-on mcAnimation.btnOut
wait 1500
expect-view uiPlayS
shot $out/11_menu_again.png
dump $out/menu_again.txt
tap-on mcHome
wait 1500
expect-view uiHomeA
SCRIPT
} > "$out/script.txt"

"$moa" --headless --log debug --assets "$assets" --data-dir "$out/data" --script "$out/script.txt" 2> "$out/run.log" ||
  { cat "$out/run.log" >&2; fail "moa exited with an error"; }

log=$out/run.log
grep -q 'key 5 loads VEMA/VEMA_05' "$log" || fail "the word-card game was not asked for"
grep -q 'loaded VEMA/VEMA_05 (code VEMA_05)' "$log" || fail "the word-card game did not load"
grep -q 'tile 5 refused for word 4' "$log" || fail "tile 5 was not refused for word 4"
grep -q 'tile 1 dropped off the card' "$log" || fail "the drop beside the card was not missed"
grep -q 'mcWordCard01" .* frame 4/8' "$out/game.txt" || fail "the first word asked is not word 4"
grep -q '"mcHelp" .* visible=1' "$out/help.txt" || fail "the help overlay did not open"
grep -q '"mcBgm" .* stopped' "$out/help.txt" || fail "the music plays on behind the help overlay"
grep -q '"mcHelp" .* visible=0' "$out/help_closed.txt" || fail "the help overlay did not close"
grep -q '"mcBgm" .* playing' "$out/help_closed.txt" || fail "the music did not play on after the help"
# After each acceptance the answer card shows the word just found, in the fixed order.
k=0
for w in 4 5 8 1 3 6 7 2; do
  k=$((k + 1))
  grep -q "\"mcWordCard02\" .* visible=1 .* frame $w/8" "$out/answer$k.txt" || fail "answer $k is not word $w"
  grep -q "\"mcCardResult0$w\" .* visible=1" "$out/answer$k.txt" || fail "result card $w is not shown"
done
grep -q '"mcPopup" .* "view"' "$out/popup.txt" || fail "the end popup is not shown"
grep -q '"mcAnimation" .* frame 824/' "$out/popup.txt" || fail "the game did not reach its end"
grep -q 'Module "" .* frame 2/2 "ready" stopped' "$out/after_out.txt" || fail "the popup's out did not park the root at ready"
grep -q '"mcBgm" .* "hide" stopped' "$out/after_out.txt" || fail "the music plays on after the popup's out"
[ "$(grep -c 'key VEMA/VEMA_00.mod loads' "$log")" -eq 2 ] || fail "the game did not return to the Korean menu"
grep -q '"mcPos5"' "$out/menu_again.txt" || fail "the Korean menu did not come back"
if grep -q '"mcAnimation"' "$out/menu_again.txt"; then fail "the game is still on the display"; fi
