#!/usr/bin/env bash
# Replays a harness over its seeds, after writing the generated ones when the harness has a generator.
#   replay-seeds.sh HARNESS SEEDS GENERATED [VAR=value...]
set -euo pipefail
bin=$1 seeds=$2 generated=$3
shift 3
inputs=("$seeds")
if [ -x "$seeds.gen" ]; then
  "$seeds.gen" "$generated"
  inputs+=("$generated")
fi
exec env "$@" "$bin" "${inputs[@]}"
