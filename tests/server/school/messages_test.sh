#!/usr/bin/env bash
# One line per cause when the school server cannot be used, each from a real
# fault: a password file others may read, a root certificate missing or from
# another authority, a server name the certificate does not hold, a role with
# no rights, a statement held by a lock, a server that takes the connection and
# never answers. server-init without a password speaks of no series.
#   messages_test.sh BUILD_DIR
set -u
build=$1
source "$(dirname "$0")/testlib.sh"

port=$((20000 + RANDOM % 20000))
pg_init || { echo "FAIL: initdb"; exit 1; }

# TLS over TCP on 127.0.0.1 with a certificate for "localhost" from the test's own authority.
tls=$work/tls
mkdir -p "$tls"
authority() {  # NAME: a self-signed authority NAME.key, NAME.crt
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$1" -keyout "$tls/$1.key" -out "$tls/$1.crt" 2>/dev/null
}
authority ca && authority autre-ca || { echo "FAIL: openssl"; exit 1; }
openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout "$tls/server.key" -out "$tls/server.csr" 2>/dev/null
printf 'subjectAltName=DNS:localhost\n' >"$tls/san"
openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.crt" -CAkey "$tls/ca.key" -CAcreateserial -days 2 \
  -extfile "$tls/san" -out "$tls/server.crt" 2>/dev/null || { echo "FAIL: server certificate"; exit 1; }
cp "$tls/server.crt" "$tls/server.key" "$pg_dir/data/"
[ "$(id -u)" -eq 0 ] && chown postgres "$pg_dir/data/server.crt" "$pg_dir/data/server.key"
chmod 600 "$pg_dir/data/server.key"
{
  echo "listen_addresses = '127.0.0.1'"
  echo "port = $port"
  echo "ssl = on"
} | pg_as_server tee -a "$pg_dir/data/postgresql.conf" >/dev/null
echo "hostssl all all 127.0.0.1/32 scram-sha-256" | pg_as_server tee -a "$pg_dir/data/pg_hba.conf" >/dev/null
export PGPORT=$port  # for psql and libpq on the Unix socket too
pg_start || { echo "FAIL: the private server did not start"; exit 1; }
pg_school "$tool" "$password" || { echo "FAIL: server-init or the role SQL"; exit 1; }

printf '*:*:*:*:%s\n' "$password" >"$work/pgpass"
chmod 600 "$work/pgpass"
export PGPASSFILE=$work/pgpass
mkdir -p "$work/m"
series_of 'Léa' 2 900 | HOME=$work/m PIMAFLO_RECORD_SERVER=postgresql:///x?host=/nonexistent "$machine" >/dev/null

says() {  # WHAT EXPECTED_LINE, then the environment for `sync`
  local what=$1 expected=$2
  shift 2
  local out
  out=$(HOME=$work/m env "$@" "$tool" sync 2>&1 >/dev/null) && fail "$what: sync succeeded"
  [[ "$out" == *"pimaflo-record : $expected"* ]] || fail "$what: said '$out'"
}
tcp="postgresql://localhost:$port/pimaflo?user=pimaflo"

chmod 644 "$work/pgpass"
says ".pgpass readable by others" "~/.pgpass est ignoré parce que d'autres comptes peuvent le lire : chmod 600 ~/.pgpass" \
  PIMAFLO_RECORD_SERVER="$(pg_uri_for pimaflo)"
chmod 600 "$work/pgpass"
says "no root certificate" "le certificat racine qui vérifie le serveur est introuvable" \
  PIMAFLO_RECORD_SERVER="$tcp&sslmode=verify-full"
says "another authority" "le certificat du serveur ne passe pas la vérification TLS" \
  PIMAFLO_RECORD_SERVER="$tcp&sslmode=verify-full&sslrootcert=$tls/autre-ca.crt"
says "another server name" "le certificat du serveur ne passe pas la vérification TLS" \
  PIMAFLO_RECORD_SERVER="postgresql://127.0.0.1:$port/pimaflo?user=pimaflo&sslmode=verify-full&sslrootcert=$tls/ca.crt"

# A role of the school that was given no rights.
pg_psql "CREATE ROLE sansdroits LOGIN PASSWORD '$password'; GRANT USAGE ON SCHEMA pimaflo TO sansdroits;
         GRANT SELECT ON pimaflo.meta, pimaflo.members TO sansdroits;
         INSERT INTO pimaflo.members(role, school_id) SELECT 'sansdroits', id FROM pimaflo.school"
says "no rights" "le rôle n'a pas les droits sur le suivi de l'école" PIMAFLO_RECORD_SERVER="$(pg_uri_for sansdroits)"

# A statement held by another session's lock past the statement timeout.
pg_psql "BEGIN; LOCK TABLE pimaflo.learners IN ACCESS EXCLUSIVE MODE; SELECT pg_sleep(8); COMMIT" >/dev/null &
locker=$!
until [ "$(pg_psql "SELECT count(*) FROM pg_locks WHERE relation = 'pimaflo.learners'::regclass AND granted
                    AND mode = 'AccessExclusiveLock'")" = 1 ]; do sleep 0.1; done
says "a lock past the timeout" "le serveur n'a pas répondu à temps" \
  PIMAFLO_RECORD_SERVER="$(pg_uri_for pimaflo)&options=-c%20statement_timeout%3D1000"
kill "$locker" 2>/dev/null
wait "$locker" 2>/dev/null

# A socket that takes connections and never answers.
mkdir -p "$work/mute"
python3 -c "
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1] + '/.s.PGSQL.5999')
s.listen(8)
time.sleep(30)" "$work/mute" &
mute=$!
until [ -S "$work/mute/.s.PGSQL.5999" ]; do sleep 0.1; done
says "a server that never answers" "le serveur n'a pas répondu à temps" \
  PIMAFLO_RECORD_SERVER="postgresql:///pimaflo?host=$work/mute&port=5999&connect_timeout=2"
kill "$mute"

# The right certificate and name: the series goes.
out=$(HOME=$work/m PIMAFLO_RECORD_SERVER="$tcp&sslmode=verify-full&sslrootcert=$tls/ca.crt" "$tool" sync 2>&1) ||
  fail "sync over verified TLS: $out"

# server-init's own faults say nothing of series kept.
out=$(PGPASSFILE=/nonexistent PIMAFLO_RECORD_SERVER="$(pg_uri_for pimaflo)" "$tool" server-init 2>&1) &&
  fail "server-init without a password succeeded"
[[ "$out" == *"demande un mot de passe absent de ~/.pgpass"* && "$out" != *"séries"* ]] ||
  fail "server-init without a password said: $out"

test_done "server messages"
