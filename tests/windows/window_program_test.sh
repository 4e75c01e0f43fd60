#!/usr/bin/env bash
# The updater in its window under Wine, started as an accountant starts it:
# three companies whose register and data source records are in Wine's
# registry (imported with velantrix-reg.exe from a UTF-16 .reg file), their
# databases on the test cluster. The window runs the update by itself and
# closes itself ten seconds after its success; the run log and every
# database say the release was passed.
#
#   tests/windows/window_program_test.sh PROGRAM-DIR CLUSTER-DIR
# (PROGRAM-DIR: the unpacked zip that scripts/windows makes)
set -euo pipefail
programs=$1
cluster=$2
[ -f "$programs/velantrix-update.exe" ] || { echo "no velantrix-update.exe in $programs"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
port=$(cat "$cluster/port")
bin=${VELANTRIX_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)}
as_server() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
sql() { as_server "$bin/psql" -h "$cluster" -p "$port" -U postgres -qXAt -v ON_ERROR_STOP=1 "$@"; }

companies=(7101 7102 7103)
work=$(mktemp -d)
cleanup() {
  wine reg delete 'HKCR\VelantrixFirme' /f >/dev/null 2>&1 || true
  for n in "${companies[@]}"; do
    wine reg delete "HKLM\\Software\\ODBC\\ODBC.INI\\db${n}PGSQLDSN" /f /reg:32 >/dev/null 2>&1 || true
    sql -d postgres -c "DROP DATABASE IF EXISTS db$n" >/dev/null 2>&1 || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Company databases as the accounting application leaves them: on an empty
# one, rows need attention and the window rightly stays open.
older_tables=$(dirname "$0")/../script/older_tables.sql
for n in "${companies[@]}"; do
  sql -d postgres -c "DROP DATABASE IF EXISTS db$n" -c "CREATE DATABASE db$n OWNER demo"
  sql -d "db$n" -c "SET ROLE demo" -f "$older_tables" >/dev/null
done
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID]\r\n'
  # The register keeps each entry reversed.
  for n in "${companies[@]}"; do printf '"%s"=""\r\n' "$(echo "RO$n" | rev)"; done
  for n in "${companies[@]}"; do
    printf '\r\n[HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\db%sPGSQLDSN]\r\n' "$n"
    printf '"Servername"="127.0.0.1"\r\n"Port"="%s"\r\n"Database"="db%s"\r\n' "$port" "$n"
  done
} | iconv -f UTF-8 -t UTF-16 >"$work/companies.reg"
(cd "$programs" && wine velantrix-reg.exe import "$(winepath -w "$work/companies.reg")") || fail "import"

export VELANTRIX_LOG
VELANTRIX_LOG=$(winepath -w "$work/update.log")
started=$(date +%s)
(cd "$programs" && timeout 3000 wine velantrix-update.exe) || fail "the window did not close by itself"
echo "the window ran and closed itself in $(($(date +%s) - started)) s"

[ -f "$work/update.log" ] || fail "no run log"
updated=$(grep -c "rezultat: actualizata" "$work/update.log" || true)
[ "$updated" = 3 ] || { cat "$work/update.log" >&2; fail "$updated of 3 companies updated"; }
for n in "${companies[@]}"; do
  done_passes=$(sql -d "db$n" -c "SELECT count(*) FROM logupdate WHERE executat = 'Y'")
  [ "$done_passes" -ge 1 ] || fail "db$n has no completed pass"
done
echo "window program: ok"
