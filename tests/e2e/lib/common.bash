# Helpers shared by the end-to-end scripts. Sourced with the script's arguments (MOA ASSETS OUTDIR): sets
# moa, assets and out (emptied first).
moa=$1 assets=$2 out=$3
rm -rf "$out" && mkdir -p "$out"

fail() { echo "FAIL: $*" >&2; exit 1; }

# run_stdin NAME: runs the script on stdin with data in data_NAME; the log goes to NAME.log.
run_stdin() {
  "$moa" --headless --log debug --assets "$assets" --data-dir "$out/data_$1" --script /dev/stdin 2> "$out/$1.log" ||
    { cat "$out/$1.log" >&2; fail "$1: moa exited with an error"; }
}

# run_text NAME SCRIPT-TEXT: keeps the text as NAME.txt and runs it with data in NAME-data; the log goes
# to NAME.log.
run_text() {
  printf '%s\n' "$2" > "$out/$1.txt"
  "$moa" --headless --log debug --assets "$assets" --data-dir "$out/$1-data" --script "$out/$1.txt" \
    2> "$out/$1.log" || { tail -20 "$out/$1.log" >&2; fail "moa exited with an error on $1"; }
}

# expect_log NAME TEXT: NAME.log holds a line with TEXT.
expect_log() { grep -qF -- "$2" "$out/$1.log" || fail "$1: no log line with: $2"; }

# intro AGE CHOICE: the intro's questions answered (age item, choice button, start), then the home's wait.
intro() { printf 'wait 4500\ntap-on m_Age.mcPos%s\ntap-on m_Choice.btn%s\ntap-on b_start\nwait 1500\n' "$1" "$2"; }

# text_in DUMP PARENT [FIELD]: the text that the text field FIELD (without FIELD, the first text field)
# shows inside the first object named PARENT of the dump file DUMP in the output folder; escapes stay.
text_in() {
  awk -v parent="\"$2\"" -v field="${3:+Text \"$3\"}" '
    function depth(line) { match(line, /^ */); return RLENGTH }
    !inside && index($0, parent) { inside = 1; at = depth($0); next }
    inside && depth($0) <= at { exit }
    inside && $1 == "Text" && (field == "" || index($0, field)) && match($0, / text=".*"$/) {
      print substr($0, RSTART + 7, RLENGTH - 8); exit
    }' "$out/$1"
}

# expect_text DUMP PARENT FIELD TEXT MESSAGE: that text field shows TEXT, else the test fails with MESSAGE.
expect_text() {
  local shown
  shown=$(text_in "$1" "$2" "$3")
  [ "$shown" = "$4" ] || fail "$5 ($1: $2.$3 shows \"$shown\", not \"$4\")"
}
