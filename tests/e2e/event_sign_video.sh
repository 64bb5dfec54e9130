#!/usr/bin/env bash
# The video module, the event page and the sign-up view from both homes, driven by instance names.
# usage: event_sign_video.sh MOA ASSETS OUTDIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash" "$@"

cat > "$out/infant.txt" <<SCRIPT
$(intro 4 2)
expect-view uiHomeA
# a video: control bar, pause and play, the end panel, replay, exit
tap-on mnuF
wait 1500
expect-view uiPlayV
shot $out/video_bar.png
tap-on controlset.btnPause
wait 500
tap-on contents
wait 500
tap-on controlset.btnPlay
wait 11000
shot $out/video_end.png
dump $out/video_end.txt
tap-on con_mc.con_replay
wait 2000
tap-on btnOut
wait 1500
expect-view uiHomeA
# the event page, its event button, the sign-up view and its close button
tap-on mnuJ
wait 1500
expect-view uiPlayE
shot $out/event.png
tap-on mcEventTitleBar.mcEvent
wait 1500
expect-view uiPlayW
shot $out/sign.png
tap-on mcWebviewTitleBar.mcClose
wait 1500
expect-view uiHomeA
# the event page's close button and the back key
tap-on mnuJ
wait 1500
tap-on mcEventTitleBar.mcClose
wait 1500
expect-view uiHomeA
tap-on mnuJ
wait 1500
back
wait 1500
expect-view uiHomeA
SCRIPT
"$moa" --headless --assets "$assets" --data-dir "$out/data" --stream-host http://127.0.0.1:9 \
  --web-host http://127.0.0.1:9 --resource-host http://127.0.0.1:9 --script "$out/infant.txt" \
  2> "$out/infant.log" || { cat "$out/infant.log" >&2; fail "moa exited with an error (infant)"; }

grep -q '"con_mc" .*visible=1' "$out/video_end.txt" || fail "the end panel is not shown"
expect_text video_end.txt controlset m_tpTime 00:10 "after the end the time does not show the duration"
expect_text video_end.txt controlset m_ttTime 00:10 "after the end the total time is not the duration"
grep -q 'is not built' "$out/infant.log" && fail "a screen was not built"

cat > "$out/primary.txt" <<SCRIPT
$(intro 9 1)
expect-view uiHomeB
tap-on mnuL
wait 1500
expect-view uiPlayW
tap-on mcWebviewTitleBar.mcClose
wait 1500
expect-view uiHomeB
tap-on mnuJ
wait 1500
tap-on mcEventTitleBar.mcEvent
wait 1500
expect-view uiPlayW
back
wait 1500
expect-view uiHomeB
SCRIPT
"$moa" --headless --assets "$assets" --data-dir "$out/data2" --web-host http://127.0.0.1:9 \
  --resource-host http://127.0.0.1:9 --script "$out/primary.txt" 2> "$out/primary.log" ||
  { cat "$out/primary.log" >&2; fail "moa exited with an error (primary)"; }
echo "event, sign-up and video roads passed"
