# Building, for the commands at the top of the project.

. "$(dirname "${BASH_SOURCE[0]}")/wine.sh"

# usage: build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  echo "== Building ($preset)"
  [[ -e $root/build/$preset/build.ninja ]] || (cd "$root" && cmake --preset "$preset" >/dev/null)
  cmake --build "$root/build/$preset" --parallel "$jobs" --target "${@:-all}"
}

# Brings build/dist up to date, together with any further targets.
build_dist() {
  install_packages "${packages[@]}"
  build release product "$@"
  rm -rf "$root/build/dist"
  cmake --install "$root/build/release" --prefix "$root/build/dist" >/dev/null
  ln -sf build/release/compile_commands.json "$root/compile_commands.json"
}
