#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree and checks it the
# way a user's machine meets it: its contents and control fields, the unpacked
# programs, the desktop entry, the manual pages against each program's --help,
# and lintian.
#
#   check_package.sh BUILD_DIR RELEASE [CPACK]
#
# Exit 77 (skipped) only when a tool it needs is missing and cannot be
# installed.
set -euo pipefail

build=$(cd "$1" && pwd)
release=$2
cpack=${3:-cpack}
programs=(velantrix-update velantrix-reg velantrix-script)

# tool -> the Debian package that brings it
declare -A tool_package=(
  [dpkg-deb]=dpkg [dpkg-shlibdeps]=dpkg-dev [file]=file [lintian]=lintian
  [desktop-file-validate]=desktop-file-utils [man]=man-db [groff]=groff-base
  [col]=bsdextrautils [zcat]=gzip
)
missing=()
for tool in "${!tool_package[@]}"; do
  command -v "$tool" >/dev/null || missing+=("${tool_package[$tool]}")
done
if ((${#missing[@]})); then
  echo "installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo -n"
  export DEBIAN_FRONTEND=noninteractive
  apt_install() { $sudo apt-get -o DPkg::Lock::Timeout=300 install -y --no-install-recommends "${missing[@]}" >/dev/null; }
  if ! { apt_install || { $sudo apt-get update >/dev/null && apt_install; }; }; then
    echo "SKIP: cannot install ${missing[*]}"
    exit 77
  fi
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --- build the package, beside the build tree rather than into it ---
if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
arch=$(dpkg --print-architecture)
deb="$tmp/out/velantrix-update_${release}_${arch}.deb"
if [ ! -f "$deb" ]; then
  cat "$tmp/cpack.log"
  echo "FAIL: no $(basename "$deb") made; made: $(cd "$tmp/out" && ls -- *.deb 2>/dev/null)"
  exit 1
fi

# --- contents: exactly these files, owned by root, with Debian's modes ---
expected_files=(
  ./usr/bin/velantrix-reg
  ./usr/bin/velantrix-script
  ./usr/bin/velantrix-update
  ./usr/share/applications/velantrix-update.desktop
  ./usr/share/doc/velantrix-update/changelog.gz
  ./usr/share/doc/velantrix-update/copyright
  ./usr/share/icons/hicolor/scalable/apps/velantrix-update.svg
  ./usr/share/lintian/overrides/velantrix-update
  ./usr/share/man/man1/velantrix-reg.1.gz
  ./usr/share/man/man1/velantrix-script.1.gz
  ./usr/share/man/man1/velantrix-update.1.gz
)
dpkg-deb -c "$deb" >"$tmp/contents"
awk '$1 !~ /^d/ { print $6 }' "$tmp/contents" | sort >"$tmp/files"
printf '%s\n' "${expected_files[@]}" | sort >"$tmp/expected"
if ! diff -u "$tmp/expected" "$tmp/files" >"$tmp/files.diff"; then
  fail "package contents differ from the expected files (- missing, + unexpected):"
  sed -n '3,$p' "$tmp/files.diff"
fi
while read -r mode owner _ _ _ path _; do
  case "$mode:$path" in
    d*) want=drwxr-xr-x ;;
    *:./usr/bin/*) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
  esac
  [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
  [ "$owner" = root/root ] || fail "$path is owned by $owner"
done <"$tmp/contents"

# --- control fields ---
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velantrix-update ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$release" ] || fail "Version is '$(field Version)', not $release"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)', not $arch"
depends=$(field Depends)
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for dependency in libpq5 postgresql-client qt6-qpa-plugins libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6; do
  grep -Fqx -- "$dependency" <<<"$depends_names" || fail "Depends lacks $dependency: $depends"
done
for name in Section Priority Maintainer Description Installed-Size; do
  [ -n "$(field "$name")" ] || fail "no $name field"
done

# --- the unpacked programs ---
root="$tmp/root"
dpkg-deb -x "$deb" "$root"
export HOME="$tmp/home" VELANTRIX_REGISTRY="$tmp/registry" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
for program in "${programs[@]}"; do
  bin="$root/usr/bin/$program"
  description=$(file -b "$bin")
  [[ "$description" == *", stripped"* ]] || fail "$program is not stripped: $description"
  status=0
  "$bin" --help >"$tmp/$program.help" 2>"$tmp/$program.err" || status=$?
  [ "$status" -eq 0 ] || fail "$program --help: exit status $status: $(cat "$tmp/$program.err")"
  grep -q "^Usage: $program" "$tmp/$program.help" || fail "$program --help prints no usage: $(head -3 "$tmp/$program.help")"
  # A program that offers --version must answer it.
  if grep -q -- '--version' "$tmp/$program.help"; then
    out=$("$bin" --version 2>&1) || fail "$program --version: exit status $?: $out"
    [ -n "$out" ] || fail "$program --version prints nothing"
  fi
done
out=$("$root/usr/bin/velantrix-update" --version 2>&1) || true
[[ "$out" == *" $release" ]] || fail "velantrix-update --version says '$out', the package is $release"
out=$("$root/usr/bin/velantrix-script" --stats 2>&1) || fail "velantrix-script --stats: $out"
grep -Eq $'^total\t[1-9][0-9]*$' <<<"$out" || fail "velantrix-script --stats has no total: $out"
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID]\n"654321OR"=""\n' |
  "$root/usr/bin/velantrix-reg" import - || fail "velantrix-reg import - failed"
out=$("$root/usr/bin/velantrix-reg" list 'HKEY_CLASSES_ROOT\VelantrixFirme\CLSID' 2>&1) || fail "velantrix-reg list: $out"
grep -q '"654321OR"' <<<"$out" || fail "velantrix-reg list does not show the imported entry: $out"

# --- desktop entry: valid, and its program and icon are in the package ---
desktop="$root/usr/share/applications/velantrix-update.desktop"
desktop-file-validate "$desktop" >"$tmp/desktop.log" 2>&1 || true
[ ! -s "$tmp/desktop.log" ] || fail "desktop-file-validate: $(cat "$tmp/desktop.log")"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_program" ] || fail "Exec=$exec_program is not a program of the package"
icon=$(sed -n 's/^Icon=//p' "$desktop")
icon_file="$root/usr/share/icons/hicolor/scalable/apps/$icon.svg"
[[ -f "$icon_file" && "$(file -b "$icon_file")" == *SVG* ]] || fail "Icon=$icon has no SVG in the package"

# --- manual pages: render without warnings, and describe every long option of --help ---
for program in "${programs[@]}"; do
  page="$root/usr/share/man/man1/$program.1.gz"
  [ -f "$page" ] || continue
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >/dev/null 2>"$tmp/man.err" ||
    fail "man -l $program.1.gz: exit status $?"
  [ ! -s "$tmp/man.err" ] || fail "man -l $program.1.gz warns: $(cat "$tmp/man.err")"
  zcat "$page" | groff -ww -z -man -Tutf8 2>"$tmp/groff.err" || fail "groff $program.1: exit status $?"
  [ ! -s "$tmp/groff.err" ] || fail "groff -ww $program.1 warns: $(cat "$tmp/groff.err")"
  # Wide lines keep an option from being split; minus and hyphen glyphs read as '-'.
  { LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=400 man -E UTF-8 -l "$page" 2>/dev/null || true; } | col -b |
    sed 's/\xe2\x88\x92/-/g; s/\xe2\x80\x90/-/g' >"$tmp/$program.man"
  grep -q "^ *$program - " "$tmp/$program.man" || fail "$program.1 has no NAME line for $program"
  # Lines quoting PostgreSQL's own tools (restore recipes) name their options, not ours.
  options=$(grep -vE '(createdb|dropdb|psql|pg_restore|pg_dump) ' "$tmp/$program.help" |
    grep -oE -- '--[a-z][a-z-]*' | sort -u)
  [ -n "$options" ] || fail "$program --help names no long option"
  # Each one heads an entry of its own (a tagged paragraph), not only a
  # mention in the synopsis.
  for option in $options; do
    grep -Eq -- "^ +$option([ =]|$)" "$tmp/$program.man" ||
      fail "$program --help offers $option, its manual page has no entry for it"
  done
done

# --- lintian: no errors; warnings are shown for whoever reads the log ---
if ! lintian --display-info --fail-on error "$deb" >"$tmp/lintian.log" 2>&1; then
  fail "lintian reports errors"
fi
cat "$tmp/lintian.log"

if ((failures)); then
  echo "$failures check(s) failed for $(basename "$deb")"
  exit 1
fi
echo "$(basename "$deb"): contents, control fields, programs, desktop entry, manual pages and lintian all good"
