#!/usr/bin/env bash
# CPU per shown frame of the game's window on each screen, under a virtual X
# display of its own (Xvfb through xvfb-run), so that no desktop or
# compositor is measured:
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
if ! command -v xvfb-run >/dev/null; then
  echo "window_cpu: xvfb-run is not installed (Debian package xvfb)" >&2
  exit 1
fi
if [[ $# -eq 0 ]]; then
  set -- --benchmark_filter=BM_Window --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
fi
SDL_AUDIODRIVER=dummy exec xvfb-run -a -s "-screen 0 1280x720x24" "$bench" "$@"
