# A throwaway PostgreSQL cluster for the export tests: made in a private directory, reached
# only through a Unix socket in that directory, run by an unprivileged user, and removed again
# by brindlet_stop_postgres. Sourced, not run.

brindlet_start_postgres() {
  local bin
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    echo "PostgreSQL server not installed: the export tests on PostgreSQL will be skipped" >&2
    return 0
  fi
  BRINDLET_PG_DIR=$(mktemp -d /tmp/brindlet-pg.XXXXXX)
  local as=()
  if [ "$(id -u)" -eq 0 ]; then
    # The server refuses to run as root.
    chown postgres: "$BRINDLET_PG_DIR"
    as=(runuser -u postgres --)
  fi
  BRINDLET_PG_AS=("${as[@]}")
  "${as[@]}" "$bin/initdb" -D "$BRINDLET_PG_DIR/data" -U brindlet -A trust -E UTF8 --no-sync >/dev/null
  "${as[@]}" "$bin/pg_ctl" -D "$BRINDLET_PG_DIR/data" -l "$BRINDLET_PG_DIR/log" -w -s \
    -o "-c listen_addresses='' -c unix_socket_directories='$BRINDLET_PG_DIR' -c fsync=off -c max_connections=60" start
  BRINDLET_PG_BIN=$bin
  export BRINDLET_TEST_POSTGRES="Driver=PostgreSQL Unicode;Servername=$BRINDLET_PG_DIR;Port=5432;Username=brindlet;"
}

brindlet_stop_postgres() {
  [ -n "${BRINDLET_PG_DIR:-}" ] || return 0
  "${BRINDLET_PG_AS[@]}" "$BRINDLET_PG_BIN/pg_ctl" -D "$BRINDLET_PG_DIR/data" -w -s -m immediate stop || true
  rm -rf "$BRINDLET_PG_DIR"
  BRINDLET_PG_DIR=
}
