# Wine prefixes and their X servers, all below build/wine.
#
# The registry, named mutexes and the keyboard focus are shared by everything in a prefix or on a display,
# so programs that run side by side get one of each. Prefixes are cheap copies of one template.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
wine_home=$root/build/wine
jobs=${LUMETRA_JOBS:-$(nproc)}
. "$root/scripts/lib/packages.sh"
. "$root/scripts/lib/emulator.sh"

# Puts a working `wine` on PATH and makes the template prefix.
use_wine() {
  export WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES='wnaspi32,twain_32=n;mscoree,mshtml,winedbg.exe,winemenubuilder.exe='
  PATH=$wine_home/emulator/bin:$PATH
  [[ -e $wine_home/ready ]] && return
  mkdir -p "$wine_home"
  (
    flock 8
    [[ -e $wine_home/ready ]] && exit
    if needs_emulator; then make_emulator "$wine_home/emulator"; fi
    echo "== Making a Wine prefix"
    export WINEPREFIX=$wine_home/template
    rm -rf "$WINEPREFIX"
    env -u DISPLAY wine wineboot --init >"$wine_home/template.log" 2>&1 8>&-
    wineserver --wait
    # Debian's Wine misses its own fonts, among them the one with the symbols of the caption buttons.
    ln -s /usr/share/wine/fonts/{marlett,tahoma,tahomabd}.ttf "$WINEPREFIX/drive_c/windows/Fonts"
    touch "$wine_home/ready"
  ) 8>"$wine_home/setup.lock" >&2 </dev/null
}

# Selects the prefix of that name. Windows' own files are hard links to the template's.
use_prefix() {
  export WINEPREFIX=$wine_home/prefix-$1
  if [[ ! -d $WINEPREFIX ]]; then
    rm -rf "$WINEPREFIX.new"
    cp -al "$wine_home/template" "$WINEPREFIX.new"
    cp --remove-destination "$wine_home"/template/*.reg "$WINEPREFIX.new"
    cp --remove-destination "$wine_home"/template/drive_c/windows/*.ini "$WINEPREFIX.new/drive_c/windows"
    rm -f "$WINEPREFIX.new/wineserver"
    mv "$WINEPREFIX.new" "$WINEPREFIX"
  fi
  rm -f "$WINEPREFIX"/drive_c/windows/twain_32/*.ds # Wine's own sources, which our source manager would load
}

# A prefix's X server is known by three things that it keeps: the pid, the display and the prefix that it serves. After
# a reboot or a long pause the pid may belong to another program's server, which is neither used nor stopped here.
display_is_running() {
  local prefix=$1 pid display
  pid=$(cat "$prefix/xvfb.pid" 2>/dev/null) && display=$(cat "$prefix/display" 2>/dev/null) || return 1
  [[ $pid =~ ^[0-9]+$ && $display =~ ^[0-9]+$ ]] || return 1
  grep -qs Xvfb "/proc/$pid/cmdline" && started_for "$pid" "$prefix" && serves_display "$pid" "$display"
}

# The scripts start each server with the prefix in its environment.
started_for() { tr '\0' '\n' <"/proc/$1/environ" 2>/dev/null | grep -qxF "LUMETRA_XVFB_PREFIX=$2"; }

# Whether the process holds one of the sockets on which that display is reached.
serves_display() {
  local socket=/tmp/.X11-unix/X$2
  find "/proc/$1/fd" -lname 'socket:*' -printf '%l\n' 2>/dev/null | tr -dc '0-9\n' |
    awk -v path="$socket" 'NR == FNR { held[$1]; next } ($8 == path || $8 == "@" path) && $7 in held { found = 1 }
      END { exit !found }' - /proc/net/unix
}

# Gives the selected prefix an X server of its own.
use_hidden_display() {
  if ! display_is_running "$WINEPREFIX"; then
    rm -f "$WINEPREFIX/display"
    LUMETRA_XVFB_PREFIX=$WINEPREFIX setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
      3>"$WINEPREFIX/display" >/dev/null 2>&1 </dev/null 9>&- &
    echo $! >"$WINEPREFIX/xvfb.pid"
    until [[ -s $WINEPREFIX/display ]]; do
      kill -0 $!
      sleep 0.05
    done
  fi
  export DISPLAY=:$(<"$WINEPREFIX/display")
}

# Starts the selected prefix's Wine, unless it is running. It runs until it is stopped.
start_wine() {
  wineserver -p >/dev/null 2>&1 </dev/null 9>&- || return 0
  if display_is_running "$WINEPREFIX"; then
    # A hidden display has no window manager, for which Wine would wait two seconds whenever a window closes.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
    # Wine takes its desktop down a second after the last program, and has to start it again for the next.
    # An idle command prompt keeps it up.
    tail -f --pid="$(<"$WINEPREFIX/xvfb.pid")" /dev/null | wine cmd &
  else
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d Y /f
  fi >/dev/null 2>&1 </dev/null 9>&-
}

# Ends the Wine and the X server of each prefix named by a pattern.
stop_prefixes() {
  local prefix
  for prefix in "$wine_home"/prefix-$1; do
    [[ -d $prefix ]] || continue
    WINEPREFIX=$prefix wineserver --kill 2>/dev/null || true
    if display_is_running "$prefix"; then kill "$(<"$prefix/xvfb.pid")"; fi
  done
}
