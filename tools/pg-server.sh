#!/usr/bin/env bash
# A throw-away PostgreSQL 15 cluster for the results tests: a temporary folder, a Unix socket
# in that folder only (no TCP), gone again at stop.
#   eval "$(tools/pg-server.sh start)"   prints the PELMAR_PG_* variables the tests read
#   tools/pg-server.sh stop              stops the cluster named by PELMAR_PG_ROOT, removes it
#   tools/pg-server.sh pause|resume      takes the server away and brings it back (outage test)
# The superuser "postgres" logs in without a password; the role "pelmar_pw" only with the
# password in PELMAR_PG_PASSWORD, for the refused-login test.
set -euo pipefail
bin=/usr/lib/postgresql/15/bin
# initdb and postgres refuse to run as root.
as_owner=()
[ "$(id -u)" -eq 0 ] && as_owner=(runuser -u postgres --)

ctl() { "${as_owner[@]}" "$bin/pg_ctl" -D "$PELMAR_PG_ROOT/data" -l "$PELMAR_PG_ROOT/log" "$@" >/dev/null; }

case "${1:-}" in
start)
    root="$(mktemp -d /tmp/pelmar-pg.XXXXXX)"
    mkdir -p "$root/socket"
    chmod 755 "$root"
    [ "$(id -u)" -eq 0 ] && chown -R postgres: "$root"
    "${as_owner[@]}" "$bin/initdb" -D "$root/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
    cat >>"$root/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$root/socket'
port = 5432
fsync = off
max_connections = 40
CONF
    printf 'local all pelmar_pw scram-sha-256\nlocal all all trust\n' >"$root/data/pg_hba.conf"
    PELMAR_PG_ROOT="$root" ctl -w start
    # A fresh password each time: the cluster is gone at stop, and so is the password.
    password="$(od -An -tx1 -N12 /dev/urandom | tr -d ' \n')"
    "${as_owner[@]}" "$bin/psql" -h "$root/socket" -U postgres -d postgres -q -v ON_ERROR_STOP=1 \
        -c "CREATE ROLE pelmar_pw LOGIN SUPERUSER PASSWORD '$password'" >/dev/null
    echo "export PELMAR_PG_ROOT='$root' PELMAR_PG_HOST='$root/socket' PELMAR_PG_PORT=5432 PELMAR_PG_PASSWORD='$password'"
    ;;
stop)
    [ -n "${PELMAR_PG_ROOT:-}" ] && [ -d "$PELMAR_PG_ROOT" ] || exit 0
    ctl -m fast stop || true
    rm -rf "$PELMAR_PG_ROOT"
    ;;
pause) ctl -m immediate stop ;;
resume) ctl -w start ;;
*)
    echo "usage: $0 start|stop|pause|resume" >&2
    exit 2
    ;;
esac
