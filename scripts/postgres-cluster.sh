#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests, on 127.0.0.1 only.
#
#   scripts/postgres-cluster.sh start DIR   makes DIR (absent or empty), creates a
#                                           cluster in it and starts it on a free port
#   scripts/postgres-cluster.sh stop DIR    stops that cluster and removes DIR
#
# After `start`, DIR/env holds the lines to source for a client:
#   TRCT_TEST_PG_URI  postgresql://trct@127.0.0.1:PORT/payroll (no password in it)
#   PGPASSFILE        DIR/pgpass, the generated password, readable by the caller only
# The superuser is `trct`, with a random password and password (SCRAM) logins
# over TCP, so a wrong password is refused as on a real server. The server
# refuses to run as root: as root, the cluster runs as the `postgres` user
# (made by Debian's postgresql package; a system user `trct-pg` otherwise).
# Every wait is bounded: pg_ctl gives up after 30 seconds.
set -euo pipefail

readonly wait_seconds=30
readonly marker=".trct-postgres-cluster"

usage() {
  echo "usage: $0 start|stop DIR" >&2
  exit 2
}

[ $# -eq 2 ] || usage
action="$1"
dir="$2"

bindir="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)"
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "postgres-cluster: initdb not found under /usr/lib/postgresql/*/bin (apt-get install postgresql)" >&2
  exit 1
fi

# The user the server runs as, and how to run a command as that user.
server_user="$(id -un)"
as_server() { "$@"; }
if [ "$(id -u)" -eq 0 ]; then
  if id -u postgres >/dev/null 2>&1; then
    server_user=postgres
  else
    id -u trct-pg >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin trct-pg
    server_user=trct-pg
  fi
  as_server() { runuser -u "$server_user" -- "$@"; }
fi

pg_ctl_stop() {
  as_server "$bindir/pg_ctl" -D "$dir/data" -m fast -w -t "$wait_seconds" stop >/dev/null 2>&1 ||
    as_server "$bindir/pg_ctl" -D "$dir/data" -m immediate -w -t "$wait_seconds" stop >/dev/null 2>&1 || true
}

# A port nothing listens on: 127.0.0.1 refuses a connection there.
port_is_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

start() {
  mkdir -p "$dir"
  if [ -n "$(ls -A "$dir")" ]; then
    echo "postgres-cluster: $dir is not empty" >&2
    exit 1
  fi
  dir="$(cd "$dir" && pwd)"
  touch "$dir/$marker"
  chmod 755 "$dir"
  mkdir "$dir/data" "$dir/run"
  chown "$server_user" "$dir/data" "$dir/run"
  chmod 700 "$dir/data" "$dir/run"

  local password
  password="$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
  # The password file for initdb is the server user's, and gone once used.
  (umask 077; printf '%s\n' "$password" >"$dir/run/initpw")
  chown "$server_user" "$dir/run/initpw"
  as_server "$bindir/initdb" -D "$dir/data" -U trct --pwfile="$dir/run/initpw" \
    --auth-host=scram-sha-256 --auth-local=peer -E UTF8 --locale=C.UTF-8 --no-sync >"$dir/initdb.log" 2>&1 || {
    cat "$dir/initdb.log" >&2
    exit 1
  }
  rm -f "$dir/run/initpw"

  cat >>"$dir/data/postgresql.conf" <<EOF
# throwaway test cluster
listen_addresses = '127.0.0.1'
unix_socket_directories = '$dir/run'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 60
EOF

  local port="" attempt
  for attempt in 1 2 3 4 5 6 7 8; do
    port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
    port_is_free "$port" || continue
    if as_server "$bindir/pg_ctl" -D "$dir/data" -l "$dir/run/server.log" -w -t "$wait_seconds" \
         -o "-p $port" start >/dev/null 2>&1; then
      break
    fi
    pg_ctl_stop
    port=""
  done
  if [ -z "$port" ]; then
    echo "postgres-cluster: the server did not start; its log:" >&2
    tail -n 20 "$dir/run/server.log" >&2 || true
    exit 1
  fi

  # Any port of 127.0.0.1: the tests reach the server through relays of their own too.
  (umask 077; printf '127.0.0.1:*:*:trct:%s\n' "$password" >"$dir/pgpass")
  PGPASSFILE="$dir/pgpass" "$bindir/psql" -X -q -h 127.0.0.1 -p "$port" -U trct -d postgres \
    -v ON_ERROR_STOP=1 -c "CREATE DATABASE payroll" >/dev/null
  cat >"$dir/env" <<EOF
export TRCT_TEST_PG_URI='postgresql://trct@127.0.0.1:$port/payroll'
export PGPASSFILE='$dir/pgpass'
EOF
  echo "postgres-cluster: running on 127.0.0.1:$port ($dir)"
}

stop() {
  [ -d "$dir" ] || return 0
  if [ ! -e "$dir/$marker" ]; then
    echo "postgres-cluster: $dir is not a cluster made by this script" >&2
    exit 1
  fi
  [ -f "$dir/data/postmaster.pid" ] && pg_ctl_stop
  rm -rf "$dir"
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac
