#!/usr/bin/env bash
# The program on its desktop host under Xvfb, its three service hosts stood in by serve.py as scripts/run
# does, clicked through with xdotool: a hub video plays its stand-in stream to the end panel, the event
# page shows the stand-in banner, the sign-up page loads the stand-in page with the learner's query and
# its link goes nowhere. The screenshots stay in OUTDIR.
# Runs the optimised program when MOA_TEST_RELEASE_BIN names it (as scripts/test does), else MOA.
# usage: desktop_roads.sh MOA STANDINS SERVE_PY OUTDIR
set -euo pipefail
moa=$1 standins=$2 serve=$3 out=$4
[ -n "${MOA_TEST_RELEASE_BIN:-}" ] && [ -x "$MOA_TEST_RELEASE_BIN" ] && moa=$MOA_TEST_RELEASE_BIN
rm -rf "$out" && mkdir -p "$out"

fail() {
  echo "FAIL: $*" >&2
  tail -20 "$out/moa.log" >&2 || true
  exit 1
}
for p in Xvfb xdotool import convert python3; do
  command -v "$p" > /dev/null || { echo "SKIP: $p is not installed"; exit 77; }
done
[ -d "$standins/hlsmedia" ] || fail "no stand-ins in $standins"

pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2> /dev/null || true; done
}
trap cleanup EXIT

# wait_for SECONDS COMMAND...: polls COMMAND every 0.1 s until it succeeds; false after SECONDS.
wait_for() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}

# An X server of our own (its display number written to fd 3 once it takes connections).
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3> "$out/display" 2> "$out/xvfb.log" &
pids+=($!)
wait_for 10 test -s "$out/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$out/display")"

python3 "$serve" "$standins" "$out/port" 2> "$out/server.log" &
pids+=($!)
wait_for 10 test -s "$out/port" || fail "the stand-in server did not start"
host="http://127.0.0.1:$(cat "$out/port")"

# The window is 1280 x 720: a design point (x, y) is at (x, y) * 2 / 3 in it.
SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "$moa" --size 1280x720 --log debug --data-dir "$out/data" \
  --stream-host "$host" --resource-host "$host" --web-host "$host" 2> "$out/moa.log" &
moa_pid=$!
pids+=($moa_pid)
window=""
find_window() { window=$(xdotool search --onlyvisible --pid "$moa_pid" 2> /dev/null | head -1) && [ -n "$window" ]; }
wait_for 30 find_window || fail "the program's window did not appear"

click() { # design X Y
  kill -0 "$moa_pid" 2> /dev/null || fail "the program ended"
  xdotool mousemove --window "$window" $(($1 * 2 / 3)) $(($2 * 2 / 3)) click 1
}
key() { xdotool windowfocus --sync "$window" key "$1"; }
shot() { import -window root "$out/$1.png"; }
# colour_near PNG X Y W H R G B: the mean colour of that window rectangle is within 16 of (R, G, B).
colour_near() {
  local mean
  mean=$(convert "$out/$1.png" -crop "$4x$5+$2+$3" +repage -resize '1x1!' \
    -format '%[fx:int(255*r+0.5)] %[fx:int(255*g+0.5)] %[fx:int(255*b+0.5)]' info:)
  read -r r g b <<< "$mean"
  echo "$1 ($2,$3 ${4}x$5): $r $g $b, expected $6 $7 $8"
  [ $((r - $6)) -le 16 ] && [ $(($6 - r)) -le 16 ] && [ $((g - $7)) -le 16 ] && [ $(($7 - g)) -le 16 ] &&
    [ $((b - $8)) -le 16 ] && [ $(($8 - b)) -le 16 ]
}
served() { grep -q "\"GET $1 HTTP/1.1\" 200" "$out/server.log"; }
logged() { grep -qF -- "$1" "$out/moa.log"; }
# logged_times N TEXT: the program's log holds at least N lines with TEXT.
logged_times() { [ "$(grep -cF -- "$2" "$out/moa.log")" -ge "$1" ]; }

# First start: the logo (about 3.4 s), then age 4, the second choice and start; the infant home.
sleep 4
for _ in 1 2 3; do
  sleep 1
  click 380 521
  click 1500 470
  click 1380 865
  wait_for 3 logged "nav: push uiHomeA" && break
done
logged "nav: push uiHomeA" || fail "the intro's questions did not lead home"
sleep 1

# The English hub (mnuE), its first item: the stand-in stream of EN/EN_C_01.mp4 to its end panel.
click 1300 460
wait_for 15 logged "loaded EN/EN_C_00" || fail "the English hub's menu did not open"
sleep 3
click 430 320
stream=/hlsmedia/_definst_/mp4:hlsmedia/VOVIDIRARI/EN/EN_C_01.mp4
wait_for 15 served "$stream/playlist.m3u8" || fail "the stand-in server did not serve the hub video's playlist"
sleep 3
shot video
colour_near video 40 40 90 90 46 92 138 || fail "the video shows no frame of the stand-in stream"
wait_for 20 served "$stream/seg4.ts" || fail "the stand-in server did not serve the stream's last segment"
# The end panel's face (a stretch of it left clear of text and buttons), as the headless host draws it.
end_panel() { shot video_end && colour_near video_end 400 215 60 40 255 244 224 > /dev/null; }
wait_for 30 end_panel || { colour_near video_end 400 215 60 40 255 244 224; fail "the end panel is not shown"; }
logged "stream error" && fail "the stream reported an error"

# The end panel's exit, then the back key at the menu: home again; the event page (mnuJ).
click 1140 605
wait_for 10 logged_times 2 "loads EN/EN_C_00" || fail "the end panel's exit did not bring the menu back"
sleep 2
key Escape
wait_for 10 logged_times 2 "nav: push uiHomeA" || fail "the back key at the menu did not go home"
sleep 1
click 1475 800
wait_for 15 served /WEB_RESOURCE/DVSTORYDEN/images/trial/event.png || fail "the stand-in server did not serve the banner"
sleep 2
shot event
colour_near event 60 140 130 90 232 163 61 || fail "the event page does not show the stand-in banner"
logged "no banner from" && fail "the banner was refused"

# Its event button: the sign-up page with the learner's values.
click 1570 60
query="/event/trial.do?type=A&childAgeCode=04&partCode=02"
wait_for 20 served "$query" || fail "the stand-in server did not serve the sign-up page with $query"
wait_for 20 logged "sign: loaded $host$query" || fail "the sign-up page did not load"
sleep 2
shot sign
# The stand-in page's green header, under the title bar of the portrait picture.
colour_near sign 720 140 100 25 58 125 68 || fail "the sign-up page does not show the stand-in page"
# Its one link is clicked: the web view cancels the navigation.
xdotool mousemove 640 664 click 1
wait_for 10 logged "navigation to $host/event/trial.do?step=2 cancelled" || fail "the page's link was not cancelled"
sleep 1
served "/event/trial.do?step=2" && fail "the page's link was followed"
# Everything the program printed is a line of its own log: the sound libraries' complaints where there
# is no sound device (ALSA's, the video player's) are not on the terminal.
foreign=$(grep -cv '^\[\(trace\|debug\|info\|warn\|error\)\] ' "$out/moa.log" || true)
[ "$foreign" -eq 0 ] || fail "$foreign lines on standard error are not the program's log: $(grep -v '^\[\(trace\|debug\|info\|warn\|error\)\] ' "$out/moa.log" | head -3)"
echo "desktop roads on the stand-in hosts passed"
