#!/usr/bin/env bash
# A video item of the English hub: the video module plays it, its end panel's exit and the back key both
# bring the menu back, and the back key at the menu returns home.
# usage: hub_video.sh MOA ASSETS OUTDIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash" "$@"
cat > "$out/script.txt" <<SCRIPT
$(intro 4 2)
expect-view uiHomeA
tap-on mnuE
wait 3000
expect-view uiPlayS
tap-on mcSwipe.mcPos1
wait 3000
dump $out/video.txt
shot $out/video.png
wait 10000
shot $out/video_end.png
dump $out/video_end.txt
tap-on con_mc.con_exit
wait 2000
dump $out/menu1.txt
tap-on mcSwipe.mcPos2
wait 3000
back
wait 2000
dump $out/menu2.txt
shot $out/menu2.png
back
wait 1500
expect-view uiHomeA
SCRIPT
"$moa" --headless --log debug --assets "$assets" --data-dir "$out/data" --stream-host http://127.0.0.1:9 \
  --script "$out/script.txt" 2> "$out/log.txt" || { cat "$out/log.txt" >&2; fail "moa exited with an error"; }
grep -q '"controlset"' "$out/video.txt" || fail "the video module did not open"
grep -q 'streaming http://127.0.0.1:9/hlsmedia/_definst_/mp4:hlsmedia/VOVIDIRARI/EN/EN_C_01.mp4/playlist.m3u8' \
  "$out/log.txt" || fail "the hub's video path was not streamed"
grep -q '"con_mc" .*visible=1' "$out/video_end.txt" || fail "the video did not end in its end panel"
expect_text video_end.txt controlset m_tpTime 00:10 "after the end the time does not show the duration"
expect_text video_end.txt controlset m_ttTime 00:10 "after the end the total time is not the duration"
grep -q '"mcSwipe"' "$out/menu1.txt" || fail "the end panel's exit did not bring the menu back"
grep -q '"mcSwipe"' "$out/menu2.txt" || fail "the back key in a video did not bring the menu back"
grep -q '"controlset"' "$out/menu2.txt" && fail "the video module stayed after the back key"
echo "hub video road passed"
