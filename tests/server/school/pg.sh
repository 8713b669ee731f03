# A private PostgreSQL for one test or benchmark: initdb and pg_ctl in a temporary
# folder, listening only on a Unix socket there, run as the postgres user when
# started by root (the server refuses to run as root). Source it, then:
#   pg_init; pg_start; pg_psql "SQL"; pg_stop          (pg_stop and the cleanup also run at exit)
# Sets pg_dir (the folder, also the socket's), pg_uri_for ROLE.

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$pg_bin" ] || [ ! -x "$pg_bin/initdb" ]; then
  echo "SKIP: no PostgreSQL server (install postgresql)"
  exit 77
fi

# Beside the build (the caller's $build) when there is one: the server's files hold
# the test's learners, which stand for pupils, and nothing about one goes under /tmp.
pg_dir=$(mktemp -d "${build:-${TMPDIR:-/tmp}}/pimaflo-pg.XXXXXX")
chmod 755 "$pg_dir"

pg_as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}
[ "$(id -u)" -eq 0 ] && chown postgres "$pg_dir"

pg_cleanup() {
  pg_stop
  rm -rf "$pg_dir"
}
trap pg_cleanup EXIT

# PG_FSYNC=on keeps the server's flushes (the benchmark); tests do without them.
pg_init() {
  pg_as_server "$pg_bin/initdb" -D "$pg_dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-sync \
    >"$pg_dir/initdb.log" 2>&1 || { cat "$pg_dir/initdb.log"; return 1; }
  {
    echo "listen_addresses = ''"
    echo "unix_socket_directories = '$pg_dir'"
    echo "fsync = ${PG_FSYNC:-off}"
    echo "max_connections = 100"
  } | pg_as_server tee -a "$pg_dir/data/postgresql.conf" >/dev/null
  # The owner and the superuser without a password; every other role with one.
  printf 'local all postgres trust\nlocal all ecole trust\nlocal all all scram-sha-256\n' |
    pg_as_server tee "$pg_dir/data/pg_hba.conf" >/dev/null
}

pg_start() {
  pg_as_server "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/server.log" -w -t 30 start >/dev/null
}

pg_stop() {
  [ -f "$pg_dir/data/postmaster.pid" ] || return 0
  pg_as_server "$pg_bin/pg_ctl" -D "$pg_dir/data" -m fast -w stop >/dev/null
}

# Runs SQL as the superuser in DATABASE (default pimaflo); unaligned rows on stdout.
pg_psql() {
  pg_as_server "$pg_bin/psql" -h "$pg_dir" -U postgres -d "${2:-pimaflo}" -v ON_ERROR_STOP=1 -qAtX -c "$1"
}

pg_uri_for() {
  echo "postgresql:///pimaflo?host=$pg_dir&user=$1"
}

# The school's database, its owner `ecole`, and the schema made by server-init;
# the role SQL it prints is run as printed, making the school's role `pimaflo`
# and its administrator `pimaflo_direction` (password PASSWORD), plus a role
# that may read the tables but belongs to no school. TOOL is pimaflo-record.
pg_school() {
  local tool=$1 password=$2
  pg_psql "CREATE ROLE ecole LOGIN" postgres && pg_psql "CREATE DATABASE pimaflo OWNER ecole" postgres || return 1
  PIMAFLO_RECORD_SERVER=$(pg_uri_for ecole) "$tool" server-init >"$pg_dir/role.sql" 2>"$pg_dir/init.err" ||
    { cat "$pg_dir/init.err"; return 1; }
  pg_as_server "$pg_bin/psql" -h "$pg_dir" -U postgres -d pimaflo -v ON_ERROR_STOP=1 -qX <"$pg_dir/role.sql" \
    >/dev/null || return 1
  pg_psql "ALTER ROLE pimaflo PASSWORD '$password';
           ALTER ROLE pimaflo_direction PASSWORD '$password';
           CREATE ROLE lecteur LOGIN PASSWORD '$password';
           GRANT USAGE ON SCHEMA pimaflo TO lecteur;
           GRANT SELECT ON ALL TABLES IN SCHEMA pimaflo TO lecteur;"
}

# All of the above for a test of the program: the server started, the school's
# database ready, and PGPASSFILE naming FILE with the password of `pimaflo` and `pimaflo_direction`.
pg_ready() {
  local tool=$1 password=$2 file=$3
  pg_init && pg_start || { echo "FAIL: the private server did not start"; return 1; }
  pg_school "$tool" "$password" || { echo "FAIL: server-init or the role SQL"; return 1; }
  printf '*:*:*:pimaflo:%s\n*:*:*:pimaflo_direction:%s\n' "$password" "$password" >"$file"
  chmod 600 "$file"
  export PGPASSFILE=$file
}
