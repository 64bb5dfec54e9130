#!/usr/bin/env bash
# The number crossword from the primary home's arithmetic hub: solved completely by dragging digit tiles
# into the boxes, the ending and its exit back to the menu; then a game left to run out of time.
# usage: crossword.sh MOA ASSETS OUTDIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash" "$@"
# The board's layout in the module's library: box b in column COL[b], row ROW[b]; tiles in two columns.
COL=(2 2 3 4 0 1 2 0 1 2 7 1 5 6 7 1 6 7 8 4 5 6)
ROW=(0 1 1 1 2 2 2 4 4 4 3 5 4 4 4 6 5 5 5 6 6 6)
ANSWERS=("230 0 1 6" "300 1 2 3" "910 4 5 6" "360 7 8 9" "600 8 11 15" "740 12 13 14" "480 13 16 21"
         "800 16 17 18" "100 10 14 17" "500 19 20 21")
drag() {  # digit box: press on the tile, move in two steps, release over the box
  local d=$1 b=$2
  local tx=$((1500 + (d % 2) * 130 + 50)) ty=$((300 + (d / 2) * 125 + 50))
  local bx=$((330 + ${COL[$b]} * 96 + 44)) by=$((340 + ${ROW[$b]} * 96 + 44))
  printf 'press %d %d\nmove %d %d\nmove %d %d\nrelease %d %d\n' "$tx" "$ty" $(((tx + bx) / 2)) $(((ty + by) / 2)) \
    "$bx" "$by" "$bx" "$by"
}
to_game() {
  cat <<SCRIPT
$(intro 9 1)
expect-view uiHomeB
tap-on mnuD
wait 3000
tap-on mcSwipe.mcPos6
wait 2000
shot $out/$1_intro.png
wait 16000
SCRIPT
}

{
  to_game solved
  echo "shot $out/solved_q1.png"
  declare -A filled=()
  for q in "${!ANSWERS[@]}"; do
    read -r answer b0 b1 b2 <<< "${ANSWERS[$q]}"
    boxes=("$b0" "$b1" "$b2")
    for i in 0 1 2; do
      b=${boxes[$i]}
      [[ -n "${filled[$b]:-}" ]] && continue
      drag "${answer:$i:1}" "$b"
      filled[$b]=1
      if [[ $q == 0 && $i == 0 ]]; then echo "shot $out/solved_drag.png"; fi
    done
    echo "wait 3500"
    if [[ $q == 4 ]]; then echo "shot $out/solved_reveal2.png"; fi
  done
  echo "wait 3000"
  echo "shot $out/solved_ending.png"
  echo "wait 9000"
  echo "dump $out/solved_end.txt"
  echo "shot $out/solved_endpop.png"
  echo "tap-on mcSceneEnding.btnEndingOut"
  echo "wait 3000"
  echo "dump $out/solved_menu.txt"
} | run_stdin solved
grep -q 'key 6 loads MATH2/MATH2_06' "$out/solved.log" || fail "the crossword was not asked for"
grep -q '"mcEndPop".* visible=1' "$out/solved_end.txt" || fail "the end popup did not open after the ending"
# Every answer's boxes hold its digits, but for questions 3, 5 and 10, whose boxes give way to the puzzle.
for q in "${!ANSWERS[@]}"; do
  [[ $q == 2 || $q == 4 || $q == 9 ]] && continue
  read -r answer b0 b1 b2 <<< "${ANSWERS[$q]}"
  boxes=("$b0" "$b1" "$b2")
  for i in 0 1 2; do
    expect_text solved_end.txt "mcBox${boxes[$i]}" "" "${answer:$i:1}" "box ${boxes[$i]} does not hold answer $((q + 1))'s digit"
  done
done
grep -q '"mcSwipe"' "$out/solved_menu.txt" || fail "the exit did not return to the arithmetic menu"

{
  to_game timeout
  echo "wait 185000"
  echo "dump $out/timeout_over.txt"
  echo "shot $out/timeout_over.png"
  echo "tap-on mcSceneGame.popGameOver.btnGameOut"
  echo "wait 3000"
  echo "dump $out/timeout_menu.txt"
} | run_stdin timeout
grep -q '"popGameOver".* visible=1' "$out/timeout_over.txt" || fail "the time-over popup did not open"
grep -q '"mcSwipe"' "$out/timeout_menu.txt" || fail "leaving the time-over popup did not return to the menu"
