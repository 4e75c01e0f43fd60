#!/usr/bin/env bash
# The Windows suites' throwaway PostgreSQL cluster, run on the Linux side as
# CTest's fixture: `start DIR` makes and starts it on 127.0.0.1 at a free
# port and writes the port into DIR/port; `stop DIR` stops it and removes
# DIR. The roles are the Linux suites' (postgres trusted, demo/lynx with
# SCRAM, the three groups).
set -euo pipefail
action=$1
dir=$2
bin=${VELANTRIX_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)}
as_server() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "$action" in
  start)
    rm -rf "$dir"
    mkdir -p "$dir"
    [ "$(id -u)" -ne 0 ] || chown postgres: "$dir"
    as_server "$bin/initdb" -D "$dir/data" -U postgres --auth-local=trust --auth-host=scram-sha-256 \
      -E UTF8 --locale=C --no-sync >"$dir/initdb.log" 2>&1
    printf 'local all all trust\nhost all postgres 127.0.0.1/32 trust\nhost all all 127.0.0.1/32 scram-sha-256\n' |
      as_server tee "$dir/data/pg_hba.conf" >/dev/null
    printf "listen_addresses = '127.0.0.1'\nunix_socket_directories = '%s'\nfsync = off\n" "$dir" |
      as_server tee -a "$dir/data/postgresql.conf" >/dev/null
    for attempt in 1 2 3 4 5; do
      port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
      if as_server "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "-p $port" start >/dev/null; then
        break
      fi
      [ "$attempt" -lt 5 ] || { cat "$dir/server.log" >&2; exit 1; }
    done
    as_server "$bin/psql" -h "$dir" -p "$port" -U postgres -d postgres -qX -v ON_ERROR_STOP=1 -c "
      CREATE ROLE grupadmin NOLOGIN; CREATE ROLE gruppreluare NOLOGIN; CREATE ROLE grupvizualizare NOLOGIN;
      CREATE ROLE demo LOGIN CREATEDB CREATEROLE NOSUPERUSER PASSWORD 'lynx' IN ROLE grupadmin;" \
      -c "CREATE DATABASE dbtest OWNER demo;" >/dev/null
    echo "$port" > "$dir/port"
    ;;
  stop)
    [ ! -d "$dir/data" ] || as_server "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
  *) echo "usage: cluster.sh start|stop DIR" >&2; exit 2 ;;
esac
