#!/usr/bin/env bash
# The Windows program as an administrator runs it, from the unpacked zip,
# under Wine, against the Linux side's throwaway cluster over TCP:
#   console_run.sh CLUSTER_DIR ZIP LINUX_BUILD_DIR FAKE_PG_DUMP_EXE CONSOLE_STOP_EXE
# Three companies are put into Wine's registry by velantrix-reg.exe import of
# a UTF-16 .reg file; velantrix-update.exe --console updates them, and its
# report is byte for byte the Linux build's for the same companies in the
# same state; a rerun says the release was done; --status --json is valid;
# --backup runs the dump tool it is given (a stand-in: there is no
# pg_dump.exe here) into a private file; Ctrl-C in the console stops a run
# (status 130), and the next run passes the interrupted company again.
# Ends with 77 (skipped) when the Linux build is not there to compare with.
set -euo pipefail
cluster=$1
zip=$2
linux=$3
fake_dump=$4
console_stop=$5
port=$(cat "$cluster/port")
bin=${VELANTRIX_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)}
for program in "$linux/app/velantrix-update" "$linux/platform/registry/velantrix-reg"; do
  [ -x "$program" ] || { echo "no Linux build to compare with ($program): skipped"; exit 77; }
done

work=$(mktemp -d)
cleanup() {
  # The keys go from Wine's registry; the other suites make their own.
  if [ -f "$work/remove.reg" ]; then wine "$work/program/velantrix-reg.exe" import "$work/remove.reg" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# A check that fails says which, with the reports it read, before the folder goes.
failed() {
  echo "console_run.sh, line $1: failed: $2" >&2
  for f in "$work"/*.report "$work"/*.errors; do [ -s "$f" ] && { echo "--- $(basename "$f")"; cat "$f"; } >&2; done
}
trap 'failed $LINENO "$BASH_COMMAND"' ERR

psql_admin() { "$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -d postgres -qX -v ON_ERROR_STOP=1 "$@"; }
companies=(RO1001 RO2002 RO3003)
fresh_databases() {
  for entry in "${companies[@]}"; do
    psql_admin -c "DROP DATABASE IF EXISTS db${entry#RO}" -c "CREATE DATABASE db${entry#RO} OWNER demo"
  done
}

# The unpacked zip: one folder holding the programs and their DLLs.
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$work/unpacked"
mv "$work"/unpacked/* "$work/program"
for program in velantrix-update.exe velantrix-reg.exe velantrix-script.exe libpq.dll; do
  [ -f "$work/program/$program" ] || { echo "the zip has no $program" >&2; exit 1; }
done

# The register (its values are the entries reversed) and the data source
# records, as regedit writes them: UTF-16LE with a byte order mark.
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\VelantrixFirme\\CLSID]\r\n'
  for entry in "${companies[@]}"; do printf '"%s"=""\r\n' "$(echo "$entry" | rev)"; done
  printf '\r\n'
  for entry in "${companies[@]}"; do
    db=db${entry#RO}
    printf '[HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\%sPGSQLDSN]\r\n"Database"="%s"\r\n' "$db" "$db"
    printf '"Servername"="127.0.0.1"\r\n"Port"="%s"\r\n"Description"="Firmă %s"\r\n\r\n' "$port" "$entry"
  done
} >"$work/register.utf8.reg"
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$work/register.utf8.reg"; } >"$work/register.reg"
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[-HKEY_CLASSES_ROOT\\VelantrixFirme]\r\n\r\n'
  for entry in "${companies[@]}"; do printf '[-HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\db%sPGSQLDSN]\r\n\r\n' "${entry#RO}"; done
} >"$work/remove.reg"

cd "$work"
wine program/velantrix-reg.exe import remove.reg
wine program/velantrix-reg.exe import register.reg
wine program/velantrix-reg.exe list 'HKEY_LOCAL_MACHINE\Software\ODBC\ODBC.INI\db1001PGSQLDSN' | tr -d '\r' |
  grep -qx '"Description"="Firmă RO1001"' ||
  { echo "the UTF-16 .reg file did not arrive as written" >&2; exit 1; }

# The Windows program on fresh company databases.
fresh_databases
# Empty databases leave rows that need attention: status 3, on both systems.
status=0
VELANTRIX_LOG= wine program/velantrix-update.exe --console >windows.report 2>windows.errors || status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 3 ] ||
  { echo "velantrix-update.exe ended with $status" >&2; cat windows.errors >&2; exit 1; }

# The Linux program on the same companies, fresh again, its register and
# records read from the same file.
fresh_databases
export VELANTRIX_REGISTRY=$work/linux-registry VELANTRIX_SYSTEM_DIR=$work/no-system VELANTRIX_LOG=$work/linux.log
"$linux/platform/registry/velantrix-reg" import register.reg
linux_status=0
"$linux/app/velantrix-update" --console >linux.report 2>linux.errors || linux_status=$?
[ "$linux_status" -eq "$status" ] ||
  { echo "the Linux velantrix-update ended with $linux_status, the Windows one with $status" >&2; exit 1; }
unset VELANTRIX_REGISTRY VELANTRIX_SYSTEM_DIR VELANTRIX_LOG
if ! cmp -s windows.report linux.report; then
  echo "the Windows report differs from the Linux one:" >&2
  diff <(od -c linux.report) <(od -c windows.report) >&2 || true
  exit 1
fi
grep -q 'UPDATE finalizat cu SUCCES pentru RO3003' windows.report
# The Windows run log: where the administrator looks, readable by its owner.
grep -q '^Jurnalul rularii: C:\\users\\.*\\velantrix\\update.log$' windows.errors

# A rerun finds the release done in every company (the Linux run's state);
# the rows the empty databases kept as needing attention keep its status at 3.
status=0
wine program/velantrix-update.exe --console >rerun.report 2>rerun.errors || status=$?
[ "$status" -eq 3 ] || { echo "the rerun ended with $status" >&2; cat rerun.report rerun.errors >&2; exit 1; }
for entry in "${companies[@]}"; do grep -qx "UPDATE a fost deja efectuat pentru $entry" rerun.report; done

# Where each company stands, as JSON (3: done, with rows to verify).
wine program/velantrix-update.exe --status --json >status.json || [ $? -eq 3 ]
python3 - status.json <<'PY'
import json, sys
companies = json.load(open(sys.argv[1], encoding="utf-8"))
assert [c["entry"] for c in companies] == ["RO1001", "RO2002", "RO3003"], companies
for c in companies:
    assert c["connection"]["ok"] and c["release"]["state"] == "done", c
PY
# A backup with a dump tool of its own: the file named by the company and the
# time, the password and the application name given to the tool alone.
mkdir backups
PGPASSWORD=lynx wine program/velantrix-update.exe --console --backup ro2002 --user demo \
  --pg-dump "$(winepath -w "$fake_dump")" --output "$(winepath -w "$work/backups")" >backup.report 2>backup.errors ||
  { echo "the backup failed" >&2; cat backup.report backup.errors >&2; exit 1; }
backup=$(ls backups)
[[ "$backup" =~ ^db2002_backup_[0-9]{4}(-[0-9]{2}){5}$ ]] || { echo "unexpected backup files: $backup" >&2; exit 1; }
grep -q -- "--no-password -h 127.0.0.1 -p $port -U demo db2002$" "backups/$backup"
grep -qx -- '-- PGPASSWORD lynx' "backups/$backup"
grep -qx -- '-- PGAPPNAME velantrix-update' "backups/$backup"
grep -q "$backup" backup.report

# Ctrl-C once the run has begun, in a console (under Wine a terminal, which
# script(1) gives): the company under way is interrupted, its pass left open;
# a run of all three at once then updates them.
fresh_databases
status=0
script -qec "wine '$(winepath -w "$console_stop")' stop.report stop.errors 'Fac update la firma RO1001...' \
  '$(winepath -w "$work/program/velantrix-update.exe")' --console" /dev/null </dev/null >stop.console || status=$?
[ "$status" -eq 130 ] || { echo "Ctrl-C ended the run with $status" >&2; cat stop.console stop.report stop.errors >&2; exit 1; }
grep -qx 'Update-ul firmei RO1001 a fost intrerupt.' stop.report
wine program/velantrix-update.exe --console --jobs 3 >after-stop.report 2>after-stop.errors || [ $? -eq 3 ]
for entry in "${companies[@]}"; do grep -qx "UPDATE finalizat cu SUCCES pentru $entry" after-stop.report; done

echo "three companies updated under Wine; the report is the Linux build's; the rerun, --status --json, the backup and Ctrl-C agree"
