#!/usr/bin/env bash
# The scripts of the README: every configure names every option of the build and has a
# folder of its own, so no script undoes another; a fuzz run that runs nothing fails.
set -uo pipefail
root="$1"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# ---- configures ----
mapfile -t options < <(sed -n 's/^option(\(PQ71_[A-Z_]*\).*/\1/p' "$root/CMakeLists.txt")
[ ${#options[@]} -gt 0 ] || fail "no option found in CMakeLists.txt"
declare -A folderOf
for script in "$root"/scripts/*.sh; do
  # Continued lines joined, one command a line.
  while IFS= read -r line; do
    case "$line" in *"cmake -S . -B "*) ;; *) continue ;; esac
    folder="$(sed -n 's/.*cmake -S \. -B \([^ ]*\).*/\1/p' <<<"$line")"
    for o in "${options[@]}"; do
      grep -q -- "-D$o=" <<<"$line" || fail "$(basename "$script") configures $folder without naming $o"
    done
    if [ -n "${folderOf[$folder]:-}" ]; then
      fail "$folder is configured by ${folderOf[$folder]} and $(basename "$script")"
    fi
    folderOf[$folder]="$(basename "$script")"
  done < <(sed -e ':a' -e '/\\$/N; s/\\\n//; ta' "$script")
done
[ ${#folderOf[@]} -ge 4 ] || fail "expected the configures of run.sh, test.sh (two) and fuzz.sh"

# ---- fuzz.sh on fake targets that print what libFuzzer prints ----
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/seeds"
target() {  # name, executed units, exit status
  printf '#!/bin/sh\necho "#%s DONE"\necho "stat::number_of_executed_units: %s"\nexit %s\n' "$2" "$2" "$3" >"$scratch/bin/$1"
  chmod +x "$scratch/bin/$1"
}
target fuzz_good 42 0
target fuzz_error 42 1
target fuzz_idle 0 0
target fuzz_noseeds 42 0
target fuzz_empty_seeds 42 0
printf '#!/bin/sh\necho "ERROR: something went wrong"\n' >"$scratch/bin/fuzz_silent"
chmod +x "$scratch/bin/fuzz_silent"
for t in fuzz_good fuzz_error fuzz_idle fuzz_silent; do
  mkdir -p "$scratch/seeds/$t" && echo seed >"$scratch/seeds/$t/one"
done
mkdir -p "$scratch/seeds/fuzz_empty_seeds"

run_fuzz() {
  FUZZ_BIN="$scratch/bin" FUZZ_SEEDS="$scratch/seeds" FUZZ_WORK="$scratch/work" FUZZ_SECONDS=1 \
    "$root/scripts/fuzz.sh" "$@" >"$scratch/out" 2>&1
}
expect() {  # pass|fail, targets...
  local want="$1"; shift
  if run_fuzz "$@"; then got=pass; else got=fail; fi
  [ "$got" = "$want" ] || { fail "fuzz.sh $* should $want:"; cat "$scratch/out"; }
}
expect pass fuzz_good
expect fail fuzz_error
expect fail fuzz_idle
expect fail fuzz_silent
expect fail fuzz_noseeds
expect fail fuzz_empty_seeds
expect fail fuzz_missing
expect fail fuzz_good fuzz_error
expect fail                       # every target in the folder: some fail
rm "$scratch/bin/"fuzz_{error,idle,noseeds,empty_seeds,silent}
expect pass                       # every target in the folder: only the good one

[ "$failures" -eq 0 ] && echo "all script checks pass"
exit $((failures > 0))
