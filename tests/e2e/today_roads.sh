#!/usr/bin/env bash
# Today's learning from both homes: swipes both ways, video and book tiles and back to the same day page,
# the picture page and back, the home button and the back key.
# usage: today_roads.sh MOA ASSETS OUTDIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash" "$@"
shown_slot() {  # shown_slot DUMP SLOT: the slot stands at x 0
  grep -E "^ *Container \"$2\" x=0 " "$out/$1" > /dev/null || fail "$1: slot $2 is not the one shown"
}

# Infant edition: the ring over "MB" and "MD".
run_text infant "$(intro 4 1)
expect-view uiHomeA
tap-on mnuA
wait 250
shot $out/infant-fade.png
wait 1300
expect-view uiMasterB
shot $out/infant-MB.png
tap-on pgA.mnuB
wait 1500
expect-view uiPlayV
back
wait 1500
expect-view uiMasterB
dump $out/infant-video.txt
press 1500 1000
move 1200 1000
move 900 1000
shot $out/infant-drag.png
release 900 1000
wait 700
dump $out/infant-left.txt
shot $out/infant-MD.png
press 300 1000
move 900 1000
release 900 1000
wait 700
press 300 1000
move 900 1000
release 900 1000
wait 700
dump $out/infant-right.txt
tap-on pgD.mnuC
wait 1500
expect-view uiPageA
shot $out/infant-book-opening.png
back
wait 1500
expect-view uiMasterB
dump $out/infant-book.txt
tap-on pgA.topA
wait 600
expect-view uiHomeA
tap-on mnuA
wait 1600
back
wait 600
expect-view uiHomeA"
shown_slot infant-video.txt pgA
shown_slot infant-left.txt pgB
shown_slot infant-right.txt pgD
shown_slot infant-book.txt pgA
expect_log infant 'push uiMasterB (500 ms) {entry: true, page: 2}'
expect_log infant 'push uiPlayV (500 ms) {arg: {url: "modules/video.mod?url=MTU%2FMTU_1.MP4&type=1"}, from: "MB", page: 2}'
expect_log infant 'push uiMasterB (500 ms) {page: 2}'
expect_log infant 'push uiPageA (500 ms) {arg: {name: "MD_1", url: "/assets/books/"}, from: "MD", page: 4}'
expect_log infant 'push uiMasterB (500 ms) {page: 4}'
[ "$(grep -c 'push uiHomeA (500 ms) no data' "$out/infant.log")" = 3 ] ||
  fail "infant: the home button and the back key did not both open the home (after the intro's)"

# Primary edition: the ring over "MA" and "MC", the picture page, a video and a book from "MC".
run_text primary "$(intro 9 2)
expect-view uiHomeB
tap-on mnuA
wait 1600
expect-view uiMasterA
shot $out/primary-MA.png
tap-on pgA.mnuA
wait 600
expect-view uiContentA
shot $out/picture.png
tap-on topA
wait 600
expect-view uiMasterA
dump $out/primary-picture.txt
press 300 1000
move 900 1000
release 900 1000
wait 700
shot $out/primary-MC.png
tap-on pgD.mnuA
wait 1500
expect-view uiPlayV
back
wait 1500
expect-view uiMasterA
dump $out/primary-video.txt
shot $out/primary-MC-return.png
tap-on pgA.mnuB
wait 1500
expect-view uiPageA
back
wait 1500
expect-view uiMasterA
dump $out/primary-book.txt
back
wait 600
expect-view uiHomeB"
shown_slot primary-picture.txt pgA
shown_slot primary-video.txt pgA
shown_slot primary-book.txt pgA
expect_log primary 'push uiContentA (500 ms) {arg: {name: "MA_1", url: "/assets/books/"}, from: "MA", page: 1}'
expect_log primary 'push uiMasterA (500 ms) {page: 1}'
expect_log primary 'push uiPlayV (500 ms) {arg: {url: "modules/video.mod?url=TMATH%2FTMATH_1.MP4&type=1"}, from: "MC", page: 3}'
expect_log primary 'push uiMasterA (500 ms) {page: 3}'
expect_log primary 'push uiPageA (500 ms) {arg: {name: "MC_1", url: "/assets/books/"}, from: "MC", page: 3}'
expect_log primary 'push uiHomeB (500 ms) no data'
[ "$(grep -c 'push uiMasterA (500 ms) {page: 3}' "$out/primary.log")" = 2 ] ||
  fail "primary: the video and the book did not both return to day page 3"
for log in infant primary; do
  grep 'is not built' "$out/$log.log" && fail "$log: a screen of these roads is not built"
done
exit 0
