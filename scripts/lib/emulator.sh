# Some virtual machines cannot run 32-bit programs at all. There, 32-bit Wine runs under QEMU.
#
# Wine starts every process through a "wine-preloader" beside its loader, so a private copy of the loader
# with a script of that name puts all of them under QEMU without changing the machine.

needs_emulator() { ! /lib/ld-linux.so.2 --version >/dev/null 2>&1; }

# Debian 12's own QEMU ignores MAP_FIXED_NOREPLACE, which costs Wine 40 s at every start. Debian 13's is
# statically linked, so it is only unpacked, from the mirror that apt already uses.
fetch_qemu() {
  local folder=$1 mirror keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Label: Debian' | sed -n 1p)
  if [[ -z $mirror ]]; then
    as_root apt-get update -qq
    mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Label: Debian' | sed -n 1p)
  fi
  mkdir -p "$folder/apt/lists/partial"
  echo "deb [arch=amd64 signed-by=$keyring] $mirror trixie main" >"$folder/apt/sources.list"
  local apt=(apt-get -qq -o "Dir::Etc::SourceList=$folder/apt/sources.list" -o Dir::Etc::SourceParts=-
    -o "Dir::State::Lists=$folder/apt/lists" -o "Dir::Cache=$folder/apt" -o "APT::Sandbox::User=$(id -un)")
  "${apt[@]}" update
  (cd "$folder/apt" && "${apt[@]}" download qemu-user/trixie)
  dpkg-deb --fsys-tarfile "$folder"/apt/qemu-user_*.deb | tar -x -C "$folder" --strip-components=3 ./usr/bin/qemu-i386
  rm -rf "$folder/apt"
}

make_emulator() {
  local folder=$1
  echo "== This machine cannot run 32-bit programs: setting up QEMU to run Wine"
  install_packages gcc wine64
  mkdir -p "$folder/bin" "$folder/lib/wine"
  fetch_qemu "$folder"
  gcc -m32 -O2 -fPIC -shared -nostdlib -fno-stack-protector "$root/scripts/page_fault_shim.c" -o "$folder/shim.so"
  cp /usr/lib/wine/wine "$folder/lib/wine/"
  ln -sfn /usr/lib/wine/wineserver "$folder/lib/wine/wineserver"
  ln -sfn /usr/lib/i386-linux-gnu "$folder/lib/i386-linux-gnu"
  ln -sfn /usr/share "$folder/share"
  cat >"$folder/lib/wine/wine-preloader" <<END
#!/bin/sh
exec "$folder/qemu-i386" -E "LD_PRELOAD=$folder/shim.so" "\$@"
END
  cat >"$folder/bin/wine" <<END
#!/bin/sh
WINELOADERNOEXEC=1 exec "$folder/lib/wine/wine-preloader" "$folder/lib/wine/wine" "\$@"
END
  chmod +x "$folder/lib/wine/wine-preloader" "$folder/bin/wine"
}
