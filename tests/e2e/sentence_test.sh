#!/usr/bin/env bash
# The English sentence test from both homes: the hub's menu, item 10, its intro, five questions to the
# result sheet, the end popup, exit to the menu, the back key to the home; and the back key in a question.
# usage: sentence_test.sh MOA ASSETS OUTDIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash" "$@"
# The strip of the English menu pushed up until its last row (items 10 to 12) shows.
strip_up='press 960 1000
wait 100
move 960 800
wait 100
move 960 450
wait 100
move 960 250
wait 300
release 960 250
wait 1500'
# One question: the tiles in blank order, each flight landed, then the check.
answer() { for t in "$@"; do echo "tap-on mcQuiz.mcBox$t"; echo "wait 500"; done; echo "tap-on mcQuiz.btnCheck"; echo "wait 300"; }

run_stdin infant <<SCRIPT
$(intro 4 2)
expect-view uiHomeA
tap-on mnuE
wait 3000
expect-view uiPlayS
$strip_up
shot $out/menu_last_row.png
tap-on mcSwipe.mcPos10
wait 3500
shot $out/intro.png
dump $out/intro.txt
wait 6500
shot $out/question1.png
$(answer 2)
tap-on mcQuiz.mcBox1
wait 500
tap-on mcQuiz.mcBox2
wait 500
shot $out/question2_filled.png
tap-on mcQuiz.btnCheck
wait 300
$(answer 1 2)
$(answer 0 2)
# Question 5 the wrong way round: "Good" into the first blank.
tap-on mcQuiz.mcBox1
wait 500
tap-on mcQuiz.mcBox2
wait 500
shot $out/question5_filled.png
tap-on mcQuiz.btnCheck
wait 500
dump $out/sheet.txt
shot $out/sheet.png
tap-on mcResult.btnComplete
wait 2000
dump $out/popup.txt
shot $out/popup.png
tap-on mcEndPop.btnNext
wait 300
dump $out/popup_after_next.txt
tap-on mcEndPop.btnExit
wait 3000
expect-view uiPlayS
dump $out/menu.txt
shot $out/menu.png
back
wait 1500
expect-view uiHomeA
SCRIPT
log=$out/infant.log
grep -q 'key 10 loads EN/EN_C_10' "$log" || fail "item 10 did not ask for the sentence test"
grep -q 'loaded EN/EN_C_10 (code EN_C_10)' "$log" || fail "the sentence test did not load"
grep -q '"mcChar" .*"view"\|"mcChar" .* playing' "$out/intro.txt" || fail "the character intro is not playing"
grep -q 'Clip:Timeline_55 "mcResult" .*visible=1' "$out/sheet.txt" || fail "the result sheet is not shown"
grep -A4 '"mcAns4"' "$out/sheet.txt" | grep -q 'Clip:mc_ox "mcOX" .*frame 2/3' || fail "question 5 is not marked wrong"
grep -A4 '"mcAns3"' "$out/sheet.txt" | grep -q 'Clip:mc_ox "mcOX" .*frame 1/3' || fail "question 4 is not marked right"
expect_text sheet.txt mcAns4 txtJumsu 0 "the wrong question 5 scored"
expect_text sheet.txt mcAns3 txtJumsu 10 "the right question 4 did not score 10"
expect_text sheet.txt mcResult txtResult 9 "the sheet does not count 9 right rows of 10"
expect_text sheet.txt mcResult txtScore 90 "the sheet's score is not 90"
grep -q 'Clip:mc_69 "mcEndPop" .*visible=1 .*"default"' "$out/popup.txt" || fail "the end popup does not show the default feedback"
grep -q 'Clip:mc_69 "mcEndPop" .*visible=1 .*"default"' "$out/popup_after_next.txt" || fail "next changed the popup"
[ "$(grep -c 'key 0 loads EN/EN_C_00' "$log")" -eq 2 ] || fail "exit did not bring the menu back once"
grep -q '"mcSwipe"' "$out/menu.txt" || fail "the English menu did not come back"
! grep -q '"mcQuiz"' "$out/menu.txt" || fail "the sentence test is still shown"

run_stdin primary <<SCRIPT
$(intro 9 1)
expect-view uiHomeB
tap-on mnuE
wait 3000
expect-view uiPlayS
$strip_up
tap-on mcSwipe.mcPos10
wait 10500
$(answer 2)
tap-on mcQuiz.mcBox1
wait 200
back
wait 1500
expect-view uiPlayS
dump $out/primary_menu.txt
shot $out/primary_menu.png
wait 3000
back
wait 1500
expect-view uiHomeB
SCRIPT
log=$out/primary.log
grep -q 'loaded EN/EN_C_10 (code EN_C_10)' "$log" || fail "the sentence test did not load from the primary home"
grep -q '"mcSwipe"' "$out/primary_menu.txt" || fail "the back key did not bring the menu back"
! grep -q '"mcQuiz"' "$out/primary_menu.txt" || fail "the sentence test is still shown after the back key"
