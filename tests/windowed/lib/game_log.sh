# Waiting on what the game writes in its log (kerbside.log in the data directory) instead of on
# the clock. Sourced by the windowed scripts; `pid`, where set, is the game being waited on.

# How many lines of LOG hold the fixed text TEXT.
log_count() {
  local n
  n="$(grep -cF -- "$2" "$1" 2>/dev/null || true)"
  echo "${n:-0}"
}

# Waits until LOG holds TEXT on at least COUNT lines (default 1); fails naming what it waited
# for when SECONDS (default 60) pass first or the game ends without writing it.
wait_for_log() {
  local log="$1" text="$2" count="${3:-1}" limit="${4:-60}"
  local deadline=$((SECONDS + limit))
  while [ "$(log_count "$log" "$text")" -lt "$count" ]; do
    if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
      echo "the game ended before its log said \"$text\" (line $count): $(tail -n 5 "$log" 2>/dev/null)" >&2
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "no \"$text\" (line $count) in $log after $limit s: $(tail -n 5 "$log" 2>/dev/null)" >&2
      return 1
    fi
    sleep 0.05
  done
}

# The file named by the COUNTth "screenshot saved to" line of LOG, once it is there.
saved_screenshot() {
  wait_for_log "$1" "screenshot saved to " "$2" || return 1
  grep -F "screenshot saved to " "$1" | sed -n "$2{s/.*screenshot saved to //;p}"
}
