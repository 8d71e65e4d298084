# Installs what a fresh Debian 12 lacks. Sourced by the commands at the top of the project.

packages=(ca-certificates cmake ninja-build g++-mingw-w64-i686-posix googletest clang-format git python3 python3-pil
  wine wine32:i386 fonts-wine fonts-liberation fonts-dejavu-core fonts-wqy-microhei xvfb xauth)

as_root() { if ((EUID == 0)); then "$@"; else sudo "$@"; fi; }

install_packages() {
  local package missing=()
  for package; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "== Installing ${missing[*]}"
  as_root dpkg --add-architecture i386
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
