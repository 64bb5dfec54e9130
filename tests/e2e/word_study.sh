#!/usr/bin/env bash
# The word study and quiz from the English hub's menu: the board, a word tapped, the locked quiz, the study
# through its three words to the end popup, the quiz with one right, one wrong and one timed-out answer,
# its end popup, back to the board and out to the menu. The seed fixes the quiz's boxes.
# usage: word_study.sh MOA ASSETS OUTDIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash" "$@"
# A word's run takes about 7 s and its writing narration a few more; each quiz answer about 5 s.
"$moa" --headless --seed 5 --log debug --assets "$assets" --data-dir "$out/data" --script /dev/stdin \
  2> "$out/moa.log" <<SCRIPT || { cat "$out/moa.log" >&2; fail "moa exited with an error"; }
$(intro 4 2)
expect-view uiHomeA
tap-on mnuE
wait 3000
expect-view uiPlayS
shot $out/menu.png
tap-on mcSwipe.mcPos11
wait 3000
shot $out/board.png
tap-on mcWord1
wait 300
shot $out/word.png
tap-on btnQuiz
wait 300
dump $out/locked.txt
tap-on btnStudy
wait 1500
shot $out/study_word1.png
wait 12000
dump $out/study_word2.txt
shot $out/study_word2.png
tap-on mcSceneStudy.btnPlayPause
tap-on mcSceneStudy.mcWordE_black
wait 300
shot $out/study_paused.png
tap-on mcSceneStudy.btnKor
tap-on mcSceneStudy.btnPlayPause
wait 12000
shot $out/study_word3.png
wait 14000
shot $out/study_end.png
dump $out/study_end.txt
tap-on mcSceneStudy.mcStudyEndPop.btnQuizGo
wait 300
shot $out/q28.png
tap-on mcSceneQuiz.mcBox0
wait 300
shot $out/q28_right.png
wait 6000
shot $out/q29.png
tap-on mcSceneQuiz.mcBox1
wait 1200
shot $out/q29_wrong.png
wait 5000
dump $out/q30.txt
shot $out/q30.png
wait 12000
shot $out/q30_timeout.png
wait 4000
shot $out/quiz_end.png
dump $out/quiz_end.txt
tap-on mcSceneQuiz.mcQuizEndPop.btnQuizOut
wait 300
dump $out/board_again.txt
tap-on btnOut
wait 2000
dump $out/menu_again.txt
shot $out/menu_again.png
SCRIPT
grep -q 'key 11 loads EN/EN_C_11' "$out/moa.log" || fail "the English item 11 was not asked for"
grep -q 'loaded EN/EN_C_11' "$out/moa.log" || fail "the word study did not load"
grep -q '"btnQuiz" .*frame 1/2' "$out/locked.txt" || fail "the quiz was not locked before the study"
grep -q '"mcSceneQuiz" .*visible=0' "$out/locked.txt" || fail "the locked quiz opened"
grep -q '"mcSceneStudy" .*visible=1' "$out/study_word2.txt" || fail "the study did not open"
grep -q '"btnQuiz" .*frame 2/2' "$out/study_word2.txt" || fail "the first studied word did not unlock the quiz"
grep -q '"mcStudyEndPop" .*visible=1' "$out/study_end.txt" || fail "the study's end popup did not show"
grep -q '"mcSceneQuiz" .*visible=1' "$out/q30.txt" || fail "the quiz did not open from the study"
grep -q '"mcQuizEndPop" .*visible=1' "$out/quiz_end.txt" || fail "the quiz's end popup did not show"
grep -q '"mcSceneQuiz" .*visible=0' "$out/board_again.txt" || fail "the quiz did not close to the board"
expect_text study_word2.txt mcSceneStudy tfNum 6 "the study did not move on to its second word"
expect_text study_end.txt mcSceneStudy tfNum 7 "the study did not reach its third word"
expect_text q30.txt mcSceneQuiz tfNum 30 "the right and the wrong answer did not move the quiz on to question 30"
expect_text quiz_end.txt mcQuizEndPop tfGood 28 "one right answer in three does not count 28 right in the series"
expect_text quiz_end.txt mcQuizEndPop tfBad 2 "the wrong and the timed-out answer do not count 2 wrong"
grep -q '"mcSwipe"' "$out/menu_again.txt" || fail "the English menu did not come back"
! grep -q '"mcSceneStudy"' "$out/menu_again.txt" || fail "the word study stayed after leaving"

# The device back key during the study: the hub's menu at once, nothing of the activity left.
"$moa" --headless --log debug --assets "$assets" --data-dir "$out/data" --script /dev/stdin \
  2> "$out/back.log" <<SCRIPT || { cat "$out/back.log" >&2; fail "moa exited with an error (back key)"; }
wait 6000
expect-view uiHomeA
tap-on mnuE
wait 3000
tap-on mcSwipe.mcPos11
wait 3000
tap-on btnStudy
wait 2000
back
wait 1500
dump $out/back_menu.txt
shot $out/back_menu.png
SCRIPT
grep -q '"mcSwipe"' "$out/back_menu.txt" || fail "the back key did not bring the menu back"
! grep -q '"mcSceneStudy"' "$out/back_menu.txt" || fail "the word study stayed after the back key"
