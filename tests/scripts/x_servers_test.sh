#!/usr/bin/env bash
# The X servers of the prefixes: a pid file that names a server of another program, or of another prefix, or a
# display that the server does not serve, makes the scripts start their own, and they stop none but their own.
set -euo pipefail
. "$(dirname "$0")/../../scripts/lib/wine.sh"
wine_home=$(mktemp -d)
foreign=
finish() {
  stop_prefixes '*'
  [[ -z $foreign ]] || kill "$foreign" 2>/dev/null || true
  rm -rf "$wine_home"
}
trap finish EXIT
fail() { echo "FAILED: $*" >&2 && exit 1; }
is_alive() { grep -qs Xvfb "/proc/$1/cmdline"; }

a=$wine_home/prefix-a b=$wine_home/prefix-b
mkdir -p "$a" "$b"

# A server that someone else started, whose pid and display a stale prefix happens to name.
Xvfb -displayfd 3 -screen 0 64x64x8 -nolisten tcp 3>"$wine_home/foreign-display" >/dev/null 2>&1 </dev/null &
foreign=$!
until [[ -s $wine_home/foreign-display ]]; do sleep 0.05; done
echo "$foreign" >"$a/xvfb.pid"
cp "$wine_home/foreign-display" "$a/display"
! display_is_running "$a" || fail "took another program's server for its own"
stop_prefixes a
is_alive "$foreign" || fail "stopped another program's server"

# Its own server replaces it, and is known.
(WINEPREFIX=$a && use_hidden_display)
[[ $(<"$a/xvfb.pid") != "$foreign" ]] || fail "kept another program's server"
own=$(<"$a/xvfb.pid")
display_is_running "$a" || fail "did not know its own server"

# The same pid, but another display; then the same pid and display, but for another prefix.
cp "$a/display" "$wine_home/own-display"
cp "$wine_home/foreign-display" "$a/display"
! display_is_running "$a" || fail "took a server for one of another display"
cp "$wine_home/own-display" "$a/display"
cp "$a/xvfb.pid" "$a/display" "$b"
! display_is_running "$b" || fail "took the server of another prefix for its own"
stop_prefixes b
is_alive "$own" || fail "stopped the server of another prefix"

stop_prefixes a
for ((tries = 0; tries < 100; tries++)); do is_alive "$own" || break; sleep 0.05; done
! is_alive "$own" || fail "did not stop its own server"
is_alive "$foreign" || fail "stopped another program's server"
echo "passed"
