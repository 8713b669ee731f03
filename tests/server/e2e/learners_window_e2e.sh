#!/usr/bin/env bash
# The learners window with a school server, under X against a real PostgreSQL: on
# the machine of the school's administrator role, its delete removes the learner
# from the server (with another machine's series) and from this machine; with the
# server gone, nothing is deleted anywhere.
#   learners_window_e2e.sh BUILD_DIR
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../lib/e2e.sh"
source "$here/../school/pg.sh"
e2e_init
trap 'kill -9 $e2e_pid 2>/dev/null; e2e_pid=; pg_cleanup; e2e_cleanup' EXIT
tool=$build/pimaflo-record
driver=$build/record-windows-driver

pg_ready "$tool" 'Ecole-2026-mot' "$e2e_work/pgpass" || exit 1
export PIMAFLO_RECORD_SERVER=$(pg_uri_for pimaflo)
rec=$e2e_work/suivi.sqlite
on_server() { pg_psql "SELECT string_agg(name, ',' ORDER BY name) FROM pimaflo.learners"; }
here_only() { env -u PIMAFLO_RECORD_SERVER "$tool" --record "$rec" learners | tail -n +2 | cut -f1 | tr '\n' ','; }

# Zoé reads here and on another machine; Tom here.
printf 'begin Zoé\nitem 1 900 1 chat\nfinish\nwait\n' | "$build/server-machine" "$e2e_work/other.sqlite" >/dev/null
printf 'begin ZOÉ\nitem 1 950 1 chat\nfinish\nbegin Tom\nitem 1 800 1 rat\nfinish\nwait\n' |
  "$build/server-machine" "$rec" >/dev/null
[ "$(on_server)" = "Tom,Zoé" ] || e2e_fail "on the server before: $(on_server)"

# Deletes the learner the window opened on, after its confirmation.
delete_current() {
  local win dialog
  win=$(e2e_window '^Élèves$') || { e2e_fail "no learners window"; return 1; }
  sleep 0.5
  xdotool windowfocus --sync "$win" key --clearmodifiers alt+s
  sleep 0.5
  for dialog in $(xdotool search --onlyvisible --pid "$e2e_pid" 2>/dev/null); do
    [ "$dialog" != "$win" ] && break
  done
  xdotool windowfocus --sync "$dialog" key --clearmodifiers alt+s
  sleep 1
  import -window "$win" "$e2e_work/after-delete.png"
  xdotool windowfocus --sync "$win" key Escape
  e2e_wait_exit 10
}
# Erasing is the administrator role's.
export PIMAFLO_RECORD_SERVER=$(pg_uri_for pimaflo_direction)
e2e_start "$driver" "$rec" learners ZOÉ
delete_current
[ "$(on_server)" = "Tom" ] || e2e_fail "on the server after deleting Zoé: $(on_server)"
[[ "$(here_only)" != *Zoé* ]] || e2e_fail "Zoé still here: $(here_only)"

# The server gone: deleting Tom deletes nothing, here or there.
pg_stop
e2e_start "$driver" "$rec" learners Tom
delete_current
[ "$(here_only)" = "Tom," ] || e2e_fail "here with the server gone: $(here_only)"
pg_start
[ "$(on_server)" = "Tom" ] || e2e_fail "on the server after the refused delete: $(on_server)"
e2e_done
