#!/usr/bin/env bash
# The word practice from the English hub's menu: the intro, a game played right to its end popup, retry,
# a game left to its time-out, exit to the menu; then from the primary home, the out button and the back
# key during a game.
# usage: word_practice.sh MOA ASSETS OUTDIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash" "$@"
# A card's reveal, its feedback and the next question's opening take about 5 s.
run_stdin infant <<SCRIPT
$(intro 4 2)
expect-view uiHomeA
tap-on mnuE
wait 3000
tap-on mcSwipe.mcPos7
wait 4000
expect-view uiPlayS
shot $out/intro.png
dump $out/intro.txt
wait 7000
shot $out/ready.png
tap-on mcSubject.btnStart
wait 3000
shot $out/q0.png
dump $out/q0.txt
tap-text morning
wait 1500
shot $out/q0_right.png
wait 6000
tap-text hello
wait 7000
shot $out/q2.png
tap-text afternoon
wait 4000
shot $out/perfect.png
dump $out/perfect.txt
wait 3000
tap-on mcEndPop.btnRetry
wait 500
dump $out/retry.txt
tap-on mcSkip
tap-on mcSubject.btnStart
wait 3000
dump $out/second_game.txt
wait 80000
shot $out/warning.png
dump $out/warning.txt
wait 12000
shot $out/timeout.png
dump $out/timeout.txt
tap-on mcSubject.mcAns0
wait 500
dump $out/covered.txt
wait 4000
tap-on mcEndPop.btnExit
wait 3000
expect-view uiPlayS
dump $out/menu.txt
shot $out/menu.png
tap-on mcHome
wait 1500
expect-view uiHomeA
SCRIPT
grep -q 'key 7 loads EN/EN_C_05' "$out/infant.log" || fail "the word practice was not asked for"
grep -q '"mcSkip" .* visible=1' "$out/intro.txt" || fail "the intro shows no skip button"
grep -q '"btnStart" .* visible=1' "$out/q0.txt" && fail "the start button stayed after the start"
expect_text q0.txt mcTimeAndScore txtTime 90 "the game did not start on 90 s"
expect_text q0.txt mcTimeAndScore txtDone 3 "the game did not start with three questions left"
expect_text perfect.txt mcTimeAndScore txtDone 0 "three right answers left questions open"
[ "$(text_in perfect.txt mcTimeAndScore txtTime)" -gt 0 ] || fail "the played game ran out of time"
expect_text second_game.txt mcTimeAndScore txtTime 90 "retry did not start the clock again at 90 s"
expect_text second_game.txt mcTimeAndScore txtDone 3 "retry did not start with three questions left"
left=$(text_in warning.txt mcTimeAndScore txtTime)
[ "$left" -ge 1 ] && [ "$left" -le 10 ] || fail "the warning shows $left s left, not 10 s or less"
expect_text timeout.txt mcTimeAndScore txtTime 0 "the time-out shows time left"
grep -Eq '"mcEndPop" .* visible=1 .*"good[0-7]"' "$out/perfect.txt" ||
  fail "three right answers did not open a good feedback"
grep -Eq '"mcEndPop" .* visible=0' "$out/retry.txt" || fail "retry left the popup open"
grep -Eq '"mcTimeSound" .* visible=1 .*frame ([2-9]|[0-9]{2,3})/153 playing' "$out/warning.txt" ||
  fail "no warning at 10 s left"
grep -Eq '"mcTimeSound" .*frame 1/153 stopped' "$out/timeout.txt" || fail "the warning went on after the time-out"
grep -Eq '"mcEndPop" .* visible=1 .*"default"' "$out/timeout.txt" || fail "the time-out did not open the default feedback"
grep -Eq '"mcAns0" .*"default"' "$out/covered.txt" || fail "a card under the popup took the tap"
grep -q '"mcSwipe"' "$out/menu.txt" || fail "exit did not bring the menu back"
[ "$(grep -c 'key 0 loads' "$out/infant.log")" -ge 2 ] || fail "exit did not ask the hub for its menu"

run_stdin primary <<SCRIPT
$(intro 9 1)
expect-view uiHomeB
tap-on mnuE
wait 3000
tap-on mcSwipe.mcPos7
wait 4000
tap-on btnOut
wait 2000
dump $out/out_menu.txt
tap-on mcSwipe.mcPos7
wait 4000
tap-on mcSkip
tap-on mcSubject.btnStart
wait 3000
back
wait 2000
dump $out/back_menu.txt
shot $out/back_menu.png
back
wait 1500
expect-view uiHomeB
SCRIPT
grep -q '"mcSwipe"' "$out/out_menu.txt" || fail "the out button did not bring the menu back"
grep -q '"mcSwipe"' "$out/back_menu.txt" || fail "the back key did not bring the menu back"
grep -q '"mcSubject"' "$out/back_menu.txt" && fail "the activity stayed after the back key"
echo ok
