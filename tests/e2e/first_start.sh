#!/usr/bin/env bash
# First start, a later start, the primary edition, and a store that cannot be used.
# usage: first_start.sh MOA ASSETS OUTDIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.bash" "$@"
run() {  # run DATA SCRIPT-TEXT
  local data=$1 script=$out/script-$RANDOM.txt
  printf '%s\n' "$2" > "$script"
  "$moa" --headless --assets "$assets" --data-dir "$data" --script "$script" || fail "moa exited with $? on $script"
}
answer() {  # the intro's questions: age item, choice button, start
  cat <<SCRIPT
wait 4500
expect-view uiPlayI
shot $out/$3-questions.png
tap-on m_Age.mcPos$1
tap-on m_Choice.btn$2
tap-on b_start
wait 1500
SCRIPT
}

# First start: age 5, choice 1 -> the infant home; exactly one profile row.
run "$out/a" "$(answer 5 1 first)
expect-view uiHomeA
shot $out/home-infant.png
dump $out/home-infant.txt"
rows=$(sqlite3 "$out/a/DSM.db" "SELECT code, name, age, area, version FROM DVSP_MASTER;")
[ "$rows" = "0|박새롬|05|01|0" ] || fail "profile rows: '$rows'"

# A later start closes the intro after the logo and asks nothing.
run "$out/a" "wait 4500
wait 1500
expect-view uiHomeA
dump $out/second.txt"
grep -q 'm_Age' "$out/second.txt" && fail "the second start asked the questions"
[ "$(sqlite3 "$out/a/DSM.db" 'SELECT count(*) FROM DVSP_MASTER;')" = 1 ] || fail "a second row was stored"

# Age 9 opens the primary home.
run "$out/b" "$(answer 9 2 primary)
expect-view uiHomeB
shot $out/home-primary.png"

# A damaged database does not stop the learner reaching the home.
mkdir -p "$out/c" && head -c 4096 /dev/urandom > "$out/c/DSM.db"
run "$out/c" "$(answer 5 1 damaged)
expect-view uiHomeA"
