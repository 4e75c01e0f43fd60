#!/usr/bin/env bash
# The installer round trip under Wine, and what the zip and the installer
# ship:
# - the zip holds the packed folder byte for byte, with the terms
#   (LICENTA.txt) naming every DLL and every licence text in licente\, and
#   each text being the licence it is named for;
# - each program carries the icon and a version record of the release;
# - a silent install puts every file of the zip under Program Files with the
#   Start-menu entry and the uninstall record, and the installed updater
#   runs from there; told the Visual C++ run-time is missing (/VCRTMISSING),
#   it says so, in Romanian, in its details and its log;
# - the uninstaller removes all of it but a file someone else saved in the
#   folder, and the folder too when nothing else is left in it.
#
#   tests/windows/installer_test.sh SETUP.exe STAGE-DIR
set -euo pipefail
setup=$1
stage=$2
[ -f "$setup" ] || { echo "no installer at $setup (scripts/windows makes it)"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
release=$(basename "$stage" | sed 's/^velantrix-update-//; s/-win64$//')
programs=(velantrix-update.exe velantrix-reg.exe velantrix-script.exe)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The zip: the packed folder, byte for byte.
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$stage.zip" "$work/zip"
diff -r "$stage" "$work/zip/$(basename "$stage")" >&2 || fail "the zip is not the packed folder"

# The terms name each DLL shipped and each licence text, and every text
# they name is shipped.
terms=$stage/LICENTA.txt
[ -f "$terms" ] || fail "no LICENTA.txt"
for dll in "$stage"/*.dll; do
  grep -qF "$(basename "$dll")" "$terms" || fail "LICENTA.txt does not name $(basename "$dll")"
done
named=$(grep -o 'licente\\[A-Za-z0-9.-]*\.txt' "$terms" | sed 's/^licente\\//' | sort -u || true)
shipped=$(cd "$stage/licente" 2>/dev/null && ls | sort || true)
[ -n "$shipped" ] && [ "$named" = "$shipped" ] ||
  fail "the licence texts named ($(echo $named)) are not those shipped ($(echo $shipped))"
# Each text is the licence it is named for.
while read -r text marker; do
  grep -qF "$marker" "$stage/licente/$text" || fail "licente/$text is not the licence it names ($marker)"
done <<'TEXTS'
PostgreSQL.txt THE UNIVERSITY OF CALIFORNIA SPECIFICALLY DISCLAIMS ANY WARRANTIES
OpenSSL.txt Upstream-Name: OpenSSL
Apache-2.0.txt TERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION
LGPL-2.1.txt GNU LESSER GENERAL PUBLIC LICENSE
MinGW-w64.txt Files: mingw-w64-libraries/winpthreads/*
GCC.txt GCC RUNTIME LIBRARY EXCEPTION
TEXTS

# Each program: the icon (its first, in the sizes Windows shows) and the
# version record: the product, the release as text and as the four numbers
# of the file version, and a description of its own.
IFS=. read -r r1 r2 r3 r4 <<<"$release"
version_ms=$(((10#$r1 << 16) | 10#$r2))
version_ls=$(((10#$r3 << 16) | 10#$r4))
# A value of the record's texts: each key is a line, its value the next.
value() { awk -v key="$1" 'before == key { print; exit } { before = $0 }' "$work/version.txt"; }
descriptions=()
for program in "${programs[@]}"; do
  exe=$stage/$program
  mkdir -p "$work/icons/$program"
  wrestool -x --type=14 -o "$work/icons/$program" "$exe" 2>/dev/null || true
  icon=$(find "$work/icons/$program" -name '*.ico' | sort | head -n1)
  [ -n "$icon" ] || fail "$program has no icon"
  for size in 16 32 48 256; do
    icotool -l "$icon" | grep -q -- "--width=$size --height=$size" || fail "$program's icon has no ${size}x$size image"
  done
  wrestool -x --raw --type=16 "$exe" >"$work/version.bin" 2>/dev/null || true
  [ -s "$work/version.bin" ] || fail "$program has no version record"
  # The record's texts are UTF-16.
  x86_64-w64-mingw32-strings -el -n 2 "$work/version.bin" >"$work/version.txt"
  for pair in "ProductName=Actualizare Velantrix" "ProductVersion=$release" "FileVersion=$release" \
              "OriginalFilename=$program"; do
    [ "$(value "${pair%%=*}")" = "${pair#*=}" ] ||
      fail "$program's ${pair%%=*} is \"$(value "${pair%%=*}")\", not \"${pair#*=}\""
  done
  description=$(value FileDescription)
  [ -n "$description" ] || fail "$program's version record has no description"
  descriptions+=("$description")
  # The fixed part: its signature, the structure's version, then the file
  # version's high and low halves.
  hex=$(od -An -v -tx1 "$work/version.bin" | tr -d ' \n')
  before=${hex%%bd04effe*}
  [ "$before" != "$hex" ] || fail "$program's version record has no fixed part"
  at=$((${#before} / 2))
  read -r high low < <(od -An -v -tu4 -j $((at + 8)) -N 8 "$work/version.bin")
  [ "$high $low" = "$version_ms $version_ls" ] ||
    fail "$program's file version is $((high >> 16)).$((high & 65535)).$((low >> 16)).$((low & 65535)), not that of $release"
done
[ "$(printf '%s\n' "${descriptions[@]}" | sort -u | wc -l)" -eq ${#programs[@]} ] ||
  fail "the programs share a description: ${descriptions[*]}"

drive_c=$(winepath -u 'C:\' 2>/dev/null)
folder="$drive_c/Program Files/Velantrix Update"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velantrix"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VelantrixUpdate'
warning='Atentie: lipseste Microsoft Visual C++ 2015-2022 Redistributable (x64) (VCRUNTIME140.dll); instalati-l de la Microsoft (vc_redist.x64.exe)'

uninstall() {
  # The uninstaller runs from a copy of itself in the temporary folder and
  # returns at once: its work is seen done when the files are gone.
  wine "$folder/uninstall.exe" /S
  for _ in $(seq 600); do
    [ -e "$folder/uninstall.exe" ] || break
    sleep 0.1
  done
  wineserver -w
  [ ! -e "$menu" ] || fail "the Start-menu entry is still there"
  ! wine reg query "$key" /reg:64 >/dev/null 2>&1 || fail "the uninstall record is still there"
}

# A silent install told the run-time is missing: everything in place, the
# warning in its log.
rm -rf "$folder" "$menu"
wine "$setup" /S /VCRTMISSING
(cd "$stage" && find . -type f) | while read -r f; do
  cmp -s "$stage/$f" "$folder/$f" || fail "${f#./} not installed as packed"
done
[ -f "$folder/uninstall.exe" ] || fail "no uninstaller"
[ -f "$menu/Actualizare Velantrix.lnk" ] || fail "no Start-menu entry"
wine reg query "$key" /v DisplayVersion /reg:64 2>/dev/null | grep -q "$release" ||
  fail "no uninstall record with the release"
grep -qF "$warning" "$folder/instalare.log" || fail "no warning of the missing run-time in: $(cat "$folder/instalare.log")"
# The installed programs start from there, with their DLLs.
wine "$folder/velantrix-update.exe" --version 2>/dev/null | grep -q "$release" || fail "the installed updater does not run"
wine "$folder/velantrix-script.exe" --help >/dev/null 2>&1 || fail "the installed velantrix-script does not run"

echo "saved by the user" >"$folder/err.err"
uninstall
left=$(cd "$folder" && ls -A)
[ "$left" = err.err ] || fail "the uninstaller left: $left"

# Where the run-time is (Wine brings its own), no warning; with nothing
# else in it, the folder goes with the uninstall.
rm -rf "$folder"
wine "$setup" /S
grep -qF "Actualizare Velantrix $release" "$folder/instalare.log" || fail "no log of the install"
! grep -q Atentie "$folder/instalare.log" || fail "a warning with the run-time there: $(cat "$folder/instalare.log")"
uninstall
[ ! -e "$folder" ] || fail "the uninstaller left the folder: $(cd "$folder" && find .)"
echo "installer round trip: ok"
