#!/usr/bin/env bash
# A narrated book from day page 2: narration to the next page, a swipe, the buttons, pause and play, the
# close tab, the end dialog three seconds after the last page, reading again and leaving to the caller.
# Then a shelf's book from the library, and a reader pushed by the script.
# usage: reader_book.sh MOA ASSETS OUTDIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash" "$@"
page() {  # page DUMP N: page N is on screen (its layer stands at x 0; the layers take turns A, B, C)
  local layers=(lyrA lyrB lyrC)
  grep -E "^ *Container \"${layers[$(( ($2 - 1) % 3 ))]}\" x=0 " "$out/$1" > /dev/null ||
    fail "$1: page $2 is not the one shown"
}
has() { grep -qE "$2" "$out/$1" || fail "$1: nothing matches $2"; }

# MB_1: six narrated pages, the segment of each about 3.2 s; page 3 holds two pictures.
run_text day "$(intro 4 1)
expect-view uiHomeA
tap-on mnuA
wait 1600
expect-view uiMasterB
tap-on pgA.mnuA
wait 700
expect-view uiPageA
shot $out/page1.png
dump $out/1.txt
wait 4000
dump $out/2-narrated.txt
press 1500 600
move 1100 600
move 700 600
release 700 600
wait 600
dump $out/3-swiped.txt
shot $out/page3-two-pictures.png
tap-on PbarA.TA_B
wait 600
dump $out/4-button.txt
tap-on PbarA.TA_D
wait 100
shot $out/paused.png
wait 5000
dump $out/4-paused.txt
tap-on PbarA.TA_C
wait 2500
dump $out/4-resumed.txt
wait 1800
dump $out/5-resumed.txt
tap 960 600
wait 500
shot $out/close-tab.png
dump $out/5-tab.txt
tap-on PbarA.TA_B
wait 600
dump $out/6-last.txt
wait 2800
dump $out/6-pending.txt
wait 300
shot $out/end-dialog.png
dump $out/6-dialog.txt
tap-on uiDialogB.btnA
wait 1500
expect-view uiPageA
dump $out/again.txt
tap-on PbarC.TC_A
wait 600
expect-view uiMasterB"
page 1.txt 1
has 1.txt 'Container "TA_D" .* visible=1'
has 1.txt 'Container "TA_C" .* visible=0'
page 2-narrated.txt 2
page 3-swiped.txt 3
page 4-button.txt 4
has 4-paused.txt 'Container "TA_C" .* visible=1'
page 4-paused.txt 4
page 4-resumed.txt 4
page 5-resumed.txt 5
has 5-tab.txt 'Container "PbarC" x=0 '
page 6-last.txt 6
grep -q 'uiDialogB' "$out/6-pending.txt" && fail "the end dialog opened before its three seconds"
has 6-dialog.txt '"uiDialogB"'
page again.txt 1
grep -q 'uiDialogB' "$out/again.txt" && fail "the dialog stayed after reading again"
expect_log day 'push uiPageA (500 ms) {arg: {name: "MB_1", url: "/assets/books/"}, from: "MB", page: 2}'
[ "$(grep -c 'push uiPageA (500 ms) {arg: {name: "MB_1"' "$out/day.log")" = 2 ] || fail "reading again did not push the same record"
expect_log day 'push uiMasterB (500 ms) {page: 2}'
grep -E '^\[(error|warn)\] (reader|book)' "$out/day.log" && fail "the reader logged a fault"

# A book of shelf F opened from the library: a swipe, then the back key returns to the shelf.
run_text shelf "$(intro 9 1)
expect-view uiHomeB
tap-on mnuB
wait 700
expect-view uiLibrary
tap-on mnuF
wait 350
expect-view uiLibraryF
tap-on mnuC
wait 700
expect-view uiPageA
shot $out/shelf-book.png
press 1500 600
move 1000 600
release 1000 600
wait 600
dump $out/shelf-2.txt
back
wait 600
expect-view uiLibraryF"
page shelf-2.txt 2
expect_log shelf 'push uiPageA (500 ms) {arg: {name: "LF_'
expect_log shelf 'push uiLibraryF (500 ms) no data'

# A reader pushed by the script: the busy panel while the book loads, and no narration bar for a book
# without narration.
run_text pushed "push uiPageA from=LF arg.url=/assets/books/ arg.name=LF_1
shot $out/busy.png
dump $out/busy.txt
wait 700
expect-view uiPageA
dump $out/pushed.txt"
has busy.txt '"pnlMask"'
expect_log pushed 'push uiPageA (0 ms) {arg: {name: "LF_1", url: "/assets/books/"}, from: "LF"}'
page pushed.txt 1
grep -q 'PbarA' "$out/pushed.txt" && fail "a book without narration shows the narration bar"
grep -q 'pnlMask' "$out/pushed.txt" && fail "the busy panel stayed"
exit 0
