#!/usr/bin/env bash
# The sign-up page turns the stage to portrait inside the same picture (bars at the sides) and its close
# turns it back, on the headless host's 1920 x 1080 frame.
# usage: portrait_sign.sh MOA ASSETS OUTDIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash" "$@"
pixel() { convert "$out/$1" -format "%[pixel:p{$2}]" info:; }

cat > "$out/road.txt" <<SCRIPT
$(intro 9 1)
expect-view uiHomeB
shot $out/home.png
tap-on mnuL
wait 1500
expect-view uiPlayW
shot $out/portrait.png
tap-on mcWebviewTitleBar.mcClose
wait 1500
expect-view uiHomeB
shot $out/landscape.png
SCRIPT
"$moa" --headless --assets "$assets" --data-dir "$out/data" --web-host http://127.0.0.1:9 \
  --script "$out/road.txt" 2> "$out/road.log" || { cat "$out/road.log" >&2; fail "moa exited with an error"; }

black="srgba(0,0,0,1)"
# 1080 x 1920 shown 607.5 x 1080 in the middle: x 656 .. 1263.
for at in 100,540 600,540 1320,540 1800,900; do
  [ "$(pixel portrait.png $at)" = "$black" ] || fail "portrait: no bar at $at"
done
for at in 700,540 960,20 1220,1000; do
  [ "$(pixel portrait.png $at)" != "$black" ] || fail "portrait: the stage is not shown at $at"
done
for at in 100,540 1800,540 960,20; do
  [ "$(pixel landscape.png $at)" = "$(pixel home.png $at)" ] || fail "landscape: not the home as before at $at"
done
echo "portrait road passed"
