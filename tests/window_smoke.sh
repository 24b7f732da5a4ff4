#!/usr/bin/env bash
# The game under a virtual X display: it must open its window, draw a frame
# and leave cleanly (status 0) when asked to quit. Then without any display
# but with a video driver named: it must run on it rather than refuse.
set -u

duel=${1:-}
if [[ -z "$duel" || ! -x "$duel" ]]; then
  echo "window_smoke: FAIL: no game binary given or not executable: '$duel'" >&2
  exit 1
fi
if ! command -v Xvfb >/dev/null; then
  echo "window_smoke: FAIL: Xvfb is not installed" >&2
  exit 1
fi

work=$(mktemp -d)
xvfb_pid=""
duel_pid=""
cleanup() {
  if [[ -n "$duel_pid" ]] && kill -0 "$duel_pid" 2>/dev/null; then kill -KILL "$duel_pid" 2>/dev/null; fi
  if [[ -n "$xvfb_pid" ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill -TERM "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "window_smoke: FAIL: $*" >&2
  if [[ -s "$work/duel.err" ]]; then
    echo "--- game stderr ---" >&2
    cat "$work/duel.err" >&2
  fi
  if [[ -s "$work/xvfb.log" ]]; then
    echo "--- Xvfb log (tail) ---" >&2
    tail -n 20 "$work/xvfb.log" >&2
  fi
  exit 1
}

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb exited before it was ready"
  sleep 0.1
done
display=$(head -n 1 "$work/display" | tr -d '[:space:]')
[[ -n "$display" ]] || fail "Xvfb did not report a display within 10 s"

# Starts the game with the given environment, waits for its first frame,
# asks it to quit and checks it leaves with status 0.
run_until_drawn() {
  local what=$1
  shift
  : >"$work/duel.err"
  env "$@" "$duel" </dev/null >"$work/duel.out" 2>"$work/duel.err" &
  duel_pid=$!

  local drawn=0
  for _ in $(seq 200); do
    if grep -q "first frame drawn" "$work/duel.err"; then
      drawn=1
      break
    fi
    if ! kill -0 "$duel_pid" 2>/dev/null; then
      wait "$duel_pid"
      fail "$what: the game exited (status $?) before drawing a frame"
    fi
    sleep 0.1
  done
  [[ $drawn == 1 ]] || fail "$what: no frame drawn within 20 s"

  # SDL turns SIGTERM into its quit event.
  kill -TERM "$duel_pid"
  for _ in $(seq 100); do
    kill -0 "$duel_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$duel_pid" 2>/dev/null; then
    fail "$what: the game did not quit within 10 s of being asked"
  fi
  wait "$duel_pid"
  local status=$?
  duel_pid=""
  [[ $status == 0 ]] || fail "$what: the game quit with status $status"
  echo "window_smoke: $what: ok ($(grep -o 'first frame drawn.*' "$work/duel.err" | head -n 1))"
}

run_until_drawn "window" DISPLAY=":$display"
run_until_drawn "no display, driver named" -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
exit 0
