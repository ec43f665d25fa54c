#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs every one of them at the same time for SECONDS (default 20) on its
# corpus, seeded from resources/ (as many side by side as there are cores, or TW_FUZZ_JOBS). A
# crash, a sanitizer report, an input that takes over 5 s or a memory blow-up fails the run
# and prints that target's report; the input that did it is kept in build-fuzz/crashes/.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. bash scripts/fuzz.sh 600 csv xml
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
if [ "${TW_FUZZ_SKIP_DEPS:-0}" != 1 ]; then bash scripts/install-deps.sh; fi

build=build-fuzz
echo "== build (libFuzzer, clang) =="
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz

# Which resource files seed which target.
seed_files() {
  case "$1" in
    animation) find resources -name '*.anim.json' ;;
    animator) find resources -name '*.controller.json' ;;
    csv) find resources -name '*.csv' ;;
    image) find resources -name '*.png' -o -name '*.jpg' ;;
    json) find resources -name '*.json' ;;
    prefs | remote_config) find resources/Settings -name '*.json' ;;
    sfx) find resources -name '*.sfx.json' ;;
    sprite) find resources -name '*.sprite.json' ;;
    template)
      find resources -name '*.json' ! -name '*.*.json' ! -path 'resources/Scenes/*' ! -path 'resources/Settings/*' ;;
    *) ;;
  esac
}

# Which dictionary of tokens guides which target's mutations.
dict_of() {
  case "$1" in
    csv | xml) echo "fuzz/dicts/$1.dict" ;;
    datetime | image) ;;
    *) echo "fuzz/dicts/json.dict" ;;
  esac
}

bin="$build/fuzz"
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for exe in "$bin"/fuzz_*; do
    name="${exe##*/fuzz_}"
    [ "$name" = make_seeds ] || targets+=("$name")
  done
fi

echo "== seeds =="
rm -rf "$build/seeds"
# (libpng names the test folder's deliberately corrupt picture; nothing to act on.)
"$bin/fuzz_make_seeds" resources "$build/seeds" 2>&1 | grep -v "^libpng error"
for t in "${targets[@]}"; do
  [ -x "$bin/fuzz_$t" ] || { echo "no fuzz target \"$t\""; exit 2; }
  mkdir -p "$build/seeds/$t" "$build/corpus/$t" "$build/crashes"
  # Copies named after their resource path, so files of the same name do not collide.
  while IFS= read -r f; do
    [ -n "$f" ] && cp "$f" "$build/seeds/$t/$(echo "${f#resources/}" | tr '/' '_')"
  done < <(seed_files "$t")
  if [ -d "fuzz/seeds/$t" ]; then cp fuzz/seeds/"$t"/* "$build/seeds/$t/"; fi
done

slots="${TW_FUZZ_JOBS:-$(nproc)}"
echo "== fuzzing ${#targets[@]} targets for ${seconds} s each, up to ${slots} side by side =="
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The targets' scratch files (in memory when the machine has /dev/shm), gone after the run.
scratch_base=/tmp
[ -d /dev/shm ] && scratch_base=/dev/shm
export TW_FUZZ_SCRATCH="$scratch_base/tw-fuzz-$$"
trap 'rm -rf "$TW_FUZZ_SCRATCH"' EXIT
# Leaks count too: libFuzzer checks after an input that allocated more than it freed.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
declare -A target_of=()
failed=()
# Waits for one running target and notes how it ended.
reap() {
  local pid rc=0
  wait -n -p pid || rc=$?
  local t="${target_of[$pid]}"
  unset "target_of[$pid]"
  if [ "$rc" -eq 0 ]; then
    local runs cov
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz_$t.log" | grep -o '[0-9]*$' || true)"
    cov="$(grep -o 'cov: [0-9]*' "$build/fuzz_$t.log" | tail -1 || true)"
    echo "fuzz_$t: ok, ${runs:-?} inputs, ${cov:-cov: ?}"
  else
    echo "fuzz_$t: FAILED (exit $rc)"
    failed+=("$t")
  fi
}
for t in "${targets[@]}"; do
  while [ "${#target_of[@]}" -ge "$slots" ]; do reap; done
  dict="$(dict_of "$t")"
  { "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 ${dict:+-dict="$dict"} \
      -artifact_prefix="$build/crashes/$t-" "$build/corpus/$t" "$build/seeds/$t" >"$build/fuzz_$t.log" 2>&1; } &
  target_of[$!]="$t"
done
while [ "${#target_of[@]}" -gt 0 ]; do reap; done
for t in "${failed[@]}"; do
  log="$build/fuzz_$t.log"
  echo "=================== fuzz_$t FAILED (whole output in $log) ==================="
  # The report from its first line on (a sanitizer's, a check's or libFuzzer's own), then
  # where the input that did it was kept.
  report="$(awk '/ERROR: |runtime error|FUZZ CHECK FAILED|==ERROR|ALARM/ {on = 1} on && n < 60 {print; n++}' "$log")"
  if [ -n "$report" ]; then echo "$report"; else tail -n 40 "$log"; fi
  case "$report" in
    *"Test unit written"*) ;;
    *) grep -E 'Test unit written' "$log" | head -n 1 || true ;;
  esac
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}"
  exit 1
fi
echo "fuzzing: every target ran ${seconds} s without a fault"
