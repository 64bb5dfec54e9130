#!/usr/bin/env bash
# The library from the primary home: both tabs, every shelf and back to its tab, a video and a book of
# a shelf and back to it, the key videos and a video back to them, and home.
# usage: library_roads.sh MOA ASSETS OUTDIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash" "$@"
{
  cat <<SCRIPT
$(intro 9 1)
expect-view uiHomeB
tap-on mnuB
wait 700
expect-view uiLibrary
shot $out/library-tab2.png
tap-on topB
wait 50
shot $out/library-tab1.png
SCRIPT
  # Every shelf from its tab page, and its way back to that tab page.
  for s in A B C D; do
    cat <<SCRIPT
tap-on mnu$s
wait 350
expect-view uiLibrary$s
shot $out/shelf-$s.png
tap-on topA
wait 350
expect-view uiLibrary
dump $out/back-from-$s.txt
SCRIPT
  done
  echo "tap-on topA"
  for s in E F G H; do
    cat <<SCRIPT
tap-on mnu$s
wait 350
expect-view uiLibrary$s
shot $out/shelf-$s.png
back
wait 350
expect-view uiLibrary
dump $out/back-from-$s.txt
SCRIPT
  done
  cat <<SCRIPT
tap-on mnuF
wait 350
tap-on mnuA
wait 1500
expect-view uiPlayV
back
wait 1500
expect-view uiLibraryF
tap-on mnuC
wait 1500
expect-view uiPageA
back
wait 1500
expect-view uiLibraryF
tap-on tagD
wait 1500
expect-view uiPageA
back
wait 1500
expect-view uiLibraryF
tap-on topA
wait 350
tap-on topC
wait 700
expect-view uiHomeB
tap-on mnuG
wait 700
expect-view uiKeyA
shot $out/key-videos.png
tap-on mnuB
wait 1500
expect-view uiPlayV
back
wait 1500
expect-view uiKeyA
tap-on mnuE_2
wait 1500
expect-view uiPlayV
back
wait 1500
expect-view uiKeyA
tap-on topA
wait 700
expect-view uiHomeB
SCRIPT
} > "$out/script.txt"
"$moa" --headless --log debug --assets "$assets" --data-dir "$out/data" --script "$out/script.txt" 2> "$out/log.txt" ||
  { cat "$out/log.txt" >&2; fail "moa exited with an error"; }
# Shelves A to D return to tab page 1, shelves E to H to tab page 2: the shown tab's first shelf button.
for s in A B C D; do grep -q '"mnuA" .* visible=1' "$out/back-from-$s.txt" || fail "shelf $s did not return to tab page 1"; done
for s in E F G H; do grep -q '"mnuE" .* visible=1' "$out/back-from-$s.txt" || fail "shelf $s did not return to tab page 2"; done
# The video of slot 1 and the book of slot 3 of shelf F, and key video 2, each with its caller code;
# each returns to the screen that opened it.
grep -qF 'push uiPlayV (500 ms) {arg: {url: "modules/video.mod?url=LL%2FLL_2.MP4&type=1"}, from: "LF"}' "$out/log.txt" ||
  fail "slot 1 of shelf F did not open its video"
grep -qF 'push uiPageA (500 ms) {arg: {name: "LF_2", url: "/assets/books/"}, from: "LF"}' "$out/log.txt" ||
  fail "the book LF_2 was not handed to the reader"
grep -qF 'push uiPlayV (500 ms) {arg: {url: "modules/video.mod?url=PK%2FPK_2.MP4&type=1"}, from: "KA"}' "$out/log.txt" ||
  fail "key video 2 was not opened"
# A tag button and a play button, reached by their own names, open their item as the cover or tile does.
grep -qF 'push uiPageA (500 ms) {arg: {name: "LF_3", url: "/assets/books/"}, from: "LF"}' "$out/log.txt" ||
  fail "the tag of slot 4 of shelf F did not open LF_3"
grep -qF 'push uiPlayV (500 ms) {arg: {url: "modules/video.mod?url=PK%2FPK_5.MP4&type=1"}, from: "KA"}' "$out/log.txt" ||
  fail "the play button of key video 5 did not open it"
[ "$(grep -c 'push uiLibraryF (500 ms) no data' "$out/log.txt")" = 3 ] || fail "the video and the books did not return to shelf F"
[ "$(grep -c 'push uiKeyA (500 ms) no data' "$out/log.txt")" = 3 ] || fail "the home and the two key videos did not open the screen"
grep 'is not built' "$out/log.txt" && fail "a screen of the library is not built"

# A double click on a shelf button opens the shelf only: the second click lands on the shelf shown at
# once, over a cover or tag (shelf E: a video's tag; shelf A: book LA_1), and must do nothing there.
run_text double "$(intro 5 1)
expect-view uiHomeA
tap 600 460
wait 1500
expect-view uiLibrary
tap 270 540
wait 80
tap 270 540
wait 1500
expect-view uiLibraryE
back
wait 350
expect-view uiLibrary
tap-on topB
wait 350
tap 270 540
wait 80
tap 270 540
wait 1500
expect-view uiLibraryA"
exit 0
