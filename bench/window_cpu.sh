#!/usr/bin/env bash
# CPU per shown frame of the game's window on each screen, under a virtual X
# display of its own (Xvfb), so that no desktop or compositor is measured:
#   bench/window_cpu.sh [BENCH_BINARY] [benchmark options...]
# Defaults to build/duel_bench and every BM_Window benchmark, five runs each
# with their median. The figure is the CPU column (the whole process, every
# thread); ms_per_shown says the same per frame put on screen.
set -u

bench=${1:-build/duel_bench}
shift || true
if [[ ! -x "$bench" ]]; then
  echo "window_cpu: no benchmark binary at '$bench' (build it first)" >&2
  exit 1
fi
if ! command -v Xvfb >/dev/null; then
  echo "window_cpu: Xvfb is not installed" >&2
  exit 1
fi

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [[ -n "$xvfb_pid" ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill -TERM "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "window_cpu: Xvfb exited before it was ready" >&2
    exit 1
  fi
  sleep 0.1
done
display=$(head -n 1 "$work/display" | tr -d '[:space:]')
if [[ -z "$display" ]]; then
  echo "window_cpu: Xvfb did not report a display within 10 s" >&2
  exit 1
fi

if [[ $# -eq 0 ]]; then
  set -- --benchmark_filter=BM_Window --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
fi
DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$bench" "$@"
