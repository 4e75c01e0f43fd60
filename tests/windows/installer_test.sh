#!/usr/bin/env bash
# The installer round trip under Wine: a silent install puts every file of
# the zip under Program Files with the Start-menu entry and the uninstall
# record, the installed updater runs from there, and the uninstaller
# removes all of it but a file someone else saved in the folder.
#
#   tests/windows/installer_test.sh SETUP.exe STAGE-DIR
set -euo pipefail
setup=$1
stage=$2
[ -f "$setup" ] || { echo "no installer at $setup (scripts/windows makes it)"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

drive_c=$(winepath -u 'C:\' 2>/dev/null)
folder="$drive_c/Program Files/Velantrix Update"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velantrix"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VelantrixUpdate'
rm -rf "$folder" "$menu"

wine "$setup" /S
for f in "$stage"/*; do
  cmp -s "$f" "$folder/$(basename "$f")" || fail "$(basename "$f") not installed as packed"
done
[ -f "$folder/uninstall.exe" ] || fail "no uninstaller"
[ -f "$menu/Actualizare Velantrix.lnk" ] || fail "no Start-menu entry"
wine reg query "$key" /v DisplayVersion /reg:64 2>/dev/null | grep -q "$(basename "$stage" | sed 's/^velantrix-update-//; s/-win64$//')" ||
  fail "no uninstall record with the release"
# The installed programs start from there, with their DLLs.
if [ -f "$folder/velantrix-update.exe" ]; then
  wine "$folder/velantrix-update.exe" --version 2>/dev/null | grep -q . || fail "the installed updater does not run"
fi
wine "$folder/velantrix-script.exe" --help >/dev/null 2>&1 || fail "the installed velantrix-script does not run"

echo "saved by the user" >"$folder/err.err"
# The uninstaller runs from a copy of itself in the temporary folder and
# returns at once: its work is seen done when the files are gone.
wine "$folder/uninstall.exe" /S
for _ in $(seq 600); do
  [ -e "$folder/uninstall.exe" ] || break
  sleep 0.1
done
wineserver -w
left=$(cd "$folder" && ls)
[ "$left" = err.err ] || fail "the uninstaller left: $left"
[ ! -e "$menu" ] || fail "the Start-menu entry is still there"
! wine reg query "$key" /reg:64 >/dev/null 2>&1 || fail "the uninstall record is still there"
rm -rf "$folder"
echo "installer round trip: ok"
