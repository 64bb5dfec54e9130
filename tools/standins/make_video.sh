#!/usr/bin/env bash
# Writes the placeholder HLS stream of one video path: 10 s at 640 x 360, 10 frames a second (cheap to
# make), showing the path, the running time and a square moving with it over a tone; in 2 s segments,
# as DIR/PATH/playlist.m3u8 and its segments.
# usage: make_video.sh FFMPEG FONT DIR PATH
set -euo pipefail
ffmpeg=$1 font=$2 dir=$3 path=$4
case "$path" in
  */../*|../*|*/..|/*|*[!A-Za-z0-9_./-]*) echo "make_video.sh: bad video path \"$path\"" >&2; exit 1 ;;
esac
out="$dir/$path"
tmp="$out.partial"
rm -rf "$tmp" && mkdir -p "$tmp"
# The path and the clock are ffmpeg text: only ':' and '\' would need escaping, and a path has neither.
text="drawtext=fontfile=$font:fontcolor=white:fontsize=34:x=(w-text_w)/2:y=60:text=$path"
clock="drawtext=fontfile=$font:fontcolor=white:fontsize=40:x=(w-text_w)/2:y=120:text='%{pts\\:hms} / 00\\:00\\:10.000'"
"$ffmpeg" -y -hide_banner -loglevel error -threads 2 \
  -f lavfi -i "color=c=0x2E5C8A:size=640x360:rate=10:duration=10" \
  -f lavfi -i "color=c=white:size=24x24:rate=10:duration=10" \
  -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=10" \
  -filter_complex "[0:v]$text,$clock[bg];[bg][1:v]overlay=x=40+552*t/10:y=190[v]" \
  -map "[v]" -map 2:a -af "volume=0.2" \
  -c:v libx264 -preset ultrafast -tune stillimage -g 20 -keyint_min 20 -sc_threshold 0 -pix_fmt yuv420p \
  -c:a aac -b:a 64k -shortest \
  -f hls -hls_time 2 -hls_playlist_type vod -hls_segment_filename "$tmp/seg%d.ts" "$tmp/playlist.m3u8"
rm -rf "$out"
mv "$tmp" "$out"
