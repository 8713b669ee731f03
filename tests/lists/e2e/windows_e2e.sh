#!/bin/bash
# Drives the real GTK windows under Xvfb with xdotool and xclip: the results
# report and its copy, the list editor with its three buttons and its close box,
# the open and save dialogs, and the pseudo-word export. windows-driver opens
# each window over a real graphics window, then prints the state it left and the
# keys that the graphics window takes afterwards.
# Usage: windows_e2e.sh WINDOWS_DRIVER [SHOTS_FOLDER]
set -u
driver=$1
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../lib/e2e.sh"
command -v xclip >/dev/null || { echo "xclip missing"; exit 77; }
e2e_init
# The libraries' own caches are suppressed inside the program: check our leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=0/detect_leaks=1}"
work=$e2e_work
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
fail() { e2e_fail "$@"; }
# The driver is killed outright: SDL turns a polite end into an event that a
# native window's loop does not read.
trap 'kill -9 $e2e_pid 2>/dev/null; e2e_pid=; e2e_cleanup' EXIT

# Waits for a visible window of the driver whose title matches the pattern; prints its id.
window_named() { e2e_window "$1"; }

# Waits until no visible window of the driver has such a title.
window_gone() { e2e_window_gone "$1"; }

# Waits for the driver to print exactly this line.
printed() {
  for _ in $(seq 100); do
    grep -qxF -- "$1" "$work/stdout" && return 0
    sleep 0.1
  done
  return 1
}

expect_line() { printed "$1" || fail "$2: no line '$1' (printed: $(tr '\n' '|' <"$work/stdout"))"; }

# Starts the driver; true once the graphics window is up.
start() {
  e2e_start "$driver" "$@"
  printed ready && graphics=$(window_named '^Pimaflo$') && return 0
  fail "no graphics window for: $*"
  kill -9 "$e2e_pid" 2>/dev/null
  e2e_pid=
  return 1
}

# The graphics window must have the keyboard again; Escape there ends the driver.
finish() {
  [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = Pimaflo ] ||
    fail "$1: the graphics window did not get the focus back"
  xdotool key Escape
  printed end || fail "$1: the graphics window took no key"
  e2e_wait_exit 10
  if [ "$e2e_status" = running ]; then
    fail "$1: the driver did not end"
    kill -9 "$e2e_pid"
    e2e_pid=
  elif [ "$e2e_status" != 0 ]; then
    fail "$1: exit status $e2e_status"
    tail -n 30 "$work/stderr"
  fi
}

shot() { [ -n "$shots" ] && import -window "$1" "$shots/$2.png"; }

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# A name typed into a file dialog, then Return once the dialog has looked it up
# (a Return that comes sooner is taken by the name completion).
answer_dialog() {
  # A save dialog proposes a name: the whole of it is replaced.
  xdotool key ctrl+a
  xdotool type "$1"
  sleep 1
  xdotool key Return
}

focus() { xdotool windowfocus --sync "$1"; }

# Bytes of a file as od shows them, for messages and comparisons.
bytes_of() { od -An -c "$1" | tr -s ' \n' ' '; }

expect_bytes() {  # FILE CASE PRINTF-FORMAT
  printf "$3" >"$work/expected"
  cmp -s "$1" "$work/expected" || fail "$2: $(bytes_of "$1") instead of $(bytes_of "$work/expected")"
}

# ---- The report: centred, copied with its CR LF, closed; keys pressed on the
# graphics window meanwhile are dropped, later ones arrive.
if start report; then
  if w=$(window_named '^Item / Temps de lecture / Réponse - élève : '); then
    eval "$(xdotool getwindowgeometry --shell "$w")"
    [ "$WIDTH x $HEIGHT at $X,$Y" = "800 x 680 at $(((screen_w - 800) / 2)),$(((screen_h - 680) / 2))" ] ||
      fail "report: window $WIDTH x $HEIGHT at $X,$Y"
    xdotool key --window "$graphics" a
    focus "$w"
    click "$w" 310 655
    sleep 0.3
    xclip -o -selection clipboard >"$work/clipboard"
    # The header's first line holds today's date and the time; the rest is exact.
    head -n1 "$work/clipboard" | grep -Eq $'^Série du [0-9]{2}/[0-9]{2}/[0-9]{4} à [0-9]{2}:[0-9]{2}:[0-9]{2}\r$' ||
      fail "report copy: first line $(head -n1 "$work/clipboard")"
    tail -n +2 "$work/clipboard" >"$work/clipboard-rest"
    expect_bytes "$work/clipboard-rest" "report copy" 'Mode : lecture flash\r\nTemps d\047exposition : 1,5 s\r\nNombre de syllabes : 2\r\nSource : logatomes (b, d, l, m, p, t, a, i, o, u)\r\n\r\n1 -  chat - 1,204 s\r\n2 -  chien - 0,987 s X\r\n\r\nTemps de lecture total : 2,191 s\r\nTemps de lecture moyen : 1,095 s\r\nRéponses correctes : 1/2\r\n'
    shot "$w" report-header
    click "$w" 490 655
    window_gone '^Item' || fail "report: Fermer left the window open"
    xdotool key b
    expect_line "key B" report
    grep -qx "key A" "$work/stdout" && fail "report: a key pressed while it was open arrived afterwards"
  else
    fail "report: no window"
  fi
  finish report
fi

# ---- The editor, empty: typed lines become the list with "Utiliser dans le jeu".
if start editor-create; then
  if w=$(window_named '^Créer / modifier une liste de mots / phrases'); then
    [ "$(xdotool getwindowname "$w")" = "Créer / modifier une liste de mots / phrases... : " ] ||
      fail "editor: title '$(xdotool getwindowname "$w")'"
    focus "$w"
    # Only characters of the display's keymap: xdotool types others by remapping
    # a key on the fly, which the receiving program may read too late.
    xdotool type "chat"
    xdotool key Return Return
    xdotool type " le petit chien "
    xdotool key Return
    shot "$w" editor
    click "$w" 400 655
    expect_line "wordList [chat][ le petit chien ]" "editor use"
    expect_line "useWordList 1" "editor use"
  else
    fail "editor: no window"
  fi
  finish "editor use"
fi

printf 'chat\r\nchien\r\n' >"$work/list.txt"
mkdir -p "$work/saved"

# ---- The loaded list in the editor, saved through the save dialog under a name
# ending in ".0", which becomes ".txt".
if start editor-modify "$work/list.txt"; then
  if w=$(window_named '^Créer'); then
    focus "$w"
    xdotool key ctrl+End
    xdotool type "lapin"
    click "$w" 240 655
    if d=$(window_named '^Sauver le fichier texte sous$'); then
      shot "$d" save-dialog
      focus "$d"
      answer_dialog "$work/saved/liste.0"
      window_gone '^Créer' || fail "editor save: the editor stayed open"
      expect_bytes "$work/saved/liste.txt" "editor save" 'chat\r\nchien\r\nlapin\r\n\r\n'
      expect_line "wordList [chat][chien][lapin]" "editor save"
    else
      fail "editor save: no dialog"
    fi
  fi
  finish "editor save"
fi

# ---- A name ending in ".0" becomes ".txt" after the dialog's own overwrite
# check: when that file exists, the program asks again. Annuler (Escape) keeps
# it, Remplacer replaces it.
printf 'garde\r\n' >"$work/saved/garde.txt"
for answer in cancel replace; do
  if start editor-modify "$work/list.txt"; then
    if w=$(window_named '^Créer'); then
      focus "$w"
      click "$w" 240 655
      if d=$(window_named '^Sauver le fichier texte sous$'); then
        focus "$d"
        answer_dialog "$work/saved/garde.0"
        if c=$(window_named '^$'); then
          expect_bytes "$work/saved/garde.txt" "dot-zero $answer: asked" 'garde\r\n'
          if [ $answer = cancel ]; then
            shot "$c" replace-question
            focus "$c"
            xdotool key Escape
            expected='garde\r\n'
          else
            eval "$(xdotool getwindowgeometry --shell "$c")"
            click "$c" $((WIDTH * 3 / 4)) $((HEIGHT - 18))  # Remplacer
            expected='chat\r\nchien\r\n\r\n'
          fi
          if [ $answer = cancel ]; then
            # Declining is a cancel: the editor stays open with its text.
            sleep 1
            xdotool search --onlyvisible --pid "$e2e_pid" --name '^Créer' >/dev/null ||
              fail "dot-zero cancel: the editor closed"
            python3 "$here/../../lib/close_box.py" "$w"
          fi
          window_gone '^Créer' || fail "dot-zero $answer: the editor stayed open"
          expect_bytes "$work/saved/garde.txt" "dot-zero $answer" "$expected"
        else
          fail "dot-zero $answer: garde.txt replaced without a question"
        fi
      fi
    fi
    finish "dot-zero $answer"
  fi
done

# ---- A save that fails (here over /dev/full, which the dialog lets through
# after its overwrite question) says so in a message; the editor stays open with
# its text, and the list is saved once a sound name is given.
if start editor-modify "$work/list.txt"; then
  if w=$(window_named '^Créer'); then
    focus "$w"
    xdotool key ctrl+End
    xdotool type "puce"
    click "$w" 240 655
    if d=$(window_named '^Sauver le fichier texte sous$'); then
      focus "$d"
      answer_dialog "/dev/full"
      if c=$(window_named '^$'); then
        eval "$(xdotool getwindowgeometry --shell "$c")"
        click "$c" $((WIDTH * 3 / 4)) $((HEIGHT - 18))  # the dialog's own Replace
        sleep 1
        m=$(window_named '^$')
        if [ -n "$m" ] && [ "$m" != "$c" ]; then
          shot "$m" save-failed
          focus "$m"
          xdotool key Return
          window_gone '^$' || fail "failed save: the message stayed open"
          xdotool search --onlyvisible --pid "$e2e_pid" --name '^Créer' >/dev/null ||
            fail "failed save: the editor closed"
          focus "$w"
          click "$w" 240 655
          if d=$(window_named '^Sauver le fichier texte sous$'); then
            focus "$d"
            answer_dialog "$work/saved/puce.txt"
            window_gone '^Créer' || fail "failed save: the second save left the editor open"
            expect_bytes "$work/saved/puce.txt" "failed save, then saved" 'chat\r\nchien\r\npuce\r\n\r\n'
          else
            fail "failed save: no second dialog"
          fi
        else
          fail "failed save: no message"
        fi
      else
        fail "failed save: no overwrite question for /dev/full"
      fi
    fi
  fi
  finish "failed save"
fi

# ---- Saving over a file asks first; a character above 255 makes a UTF-8 file.
printf 'ancien\r\n' >"$work/saved/mots.txt"
printf '\357\273\277\305\223uf\r\n' >"$work/oeuf.txt"
if start editor-modify "$work/oeuf.txt"; then
  if w=$(window_named '^Créer'); then
    focus "$w"
    click "$w" 240 655
    if d=$(window_named '^Sauver le fichier texte sous$'); then
      focus "$d"
      answer_dialog "$work/saved/mots.txt"
      if c=$(window_named '^$'); then
        expect_bytes "$work/saved/mots.txt" "overwrite asked" 'ancien\r\n'
        eval "$(xdotool getwindowgeometry --shell "$c")"
        click "$c" $((WIDTH * 3 / 4)) $((HEIGHT - 18))  # Replace
        window_gone '^Créer' || fail "overwrite: the editor stayed open"
        expect_bytes "$work/saved/mots.txt" "overwrite" '\357\273\277\305\223uf\r\n\r\n'
      else
        fail "overwrite: no confirmation"
      fi
    fi
  fi
  finish overwrite
fi

# ---- The close box leaves the list as it was.
if start editor-modify "$work/list.txt"; then
  if w=$(window_named '^Créer'); then
    focus "$w"
    xdotool type "zebre"
    xdotool key Return
    python3 "$here/../../lib/close_box.py" "$w"
    window_gone '^Créer' || fail "close box: the editor stayed open"
    expect_line "wordList [chat][chien]" "close box"
  fi
  finish "close box"
fi

# ---- The open dialog starts in Documents/Pimaflo/listes; a Windows list keeps its œ.
mkdir -p "$HOME/Documents/Pimaflo/listes"
printf 'un\r\nc\234ur\r\n' >"$HOME/Documents/Pimaflo/listes/mots.txt"
if start load; then
  if d=$(window_named '^Sélectionner un fichier texte à ouvrir$'); then
    shot "$d" open-dialog
    focus "$d"
    xdotool key ctrl+l
    answer_dialog "mots.txt"
    expect_line "wordList [un][cœur]" load
    expect_line "useWordList 1" load
  else
    fail "load: no dialog"
  fi
  finish load
fi

if start load; then
  if d=$(window_named '^Sélectionner'); then
    focus "$d"
    xdotool key Escape
    window_gone '^Sélectionner' || fail "load cancel: the dialog stayed open"
    expect_line "useWordList 0" "load cancel"
  fi
  finish "load cancel"
fi

# ---- The export: proposed file in Documents/Pimaflo/utilisateur (folders made),
# 20 different pseudo-words, the editor started on the file with it as its one
# argument, the random generator as it was.
cat >"$work/recorder" <<EOF
#!/bin/sh
{ echo \$#; for a in "\$@"; do echo "\$a"; done; } >"$work/editor-args.part"
mv "$work/editor-args.part" "$work/editor-args"
EOF
chmod +x "$work/recorder"
exported=$HOME/Documents/Pimaflo/utilisateur/logatomes.txt
if start export "$work/recorder"; then
  if d=$(window_named '^Sauver le fichier texte sous$'); then
    [ -d "$HOME/Documents/Pimaflo/utilisateur" ] || fail "export: the folders were not made"
    shot "$d" export-dialog
    focus "$d"
    xdotool key Return
    expect_line "generator kept" export
    if [ -f "$exported" ]; then
      [ "$(tr -d '\r' <"$exported" | grep -c .)" = 20 ] || fail "export: $(wc -l <"$exported") lines"
      [ "$(grep -c $'\r$' "$exported")" = 20 ] || fail "export: lines without CR LF"
      [ "$(sort -u "$exported" | wc -l)" = 20 ] || fail "export: repeated pseudo-words"
    else
      fail "export: no file at $exported"
    fi
    for _ in $(seq 100); do [ -f "$work/editor-args" ] && break; sleep 0.1; done
    [ "$(cat "$work/editor-args" 2>/dev/null)" = "$(printf '1\n%s' "$exported")" ] ||
      fail "export: the editor got '$(cat "$work/editor-args" 2>/dev/null)'"
  else
    fail "export: no dialog"
  fi
  finish export
fi

e2e_done
