#!/usr/bin/env bash
# Makes the Debian package of this build folder with the project's CPack
# configuration (the one scripts/package runs in its Release folder), extracts
# it with dpkg-deb and checks that it holds exactly what `cmake --install`
# puts under /usr, that the extracted programs run and find their assets and
# fonts, that Depends names the package of every library and font used, that
# the AppStream metainfo and desktop entry are valid and agree, and that
# lintian finds no error.
#   package_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1 source=$2
if ! command -v dpkg-deb >/dev/null; then
  echo "SKIP: dpkg-deb is not installed (Debian package dpkg): no package test"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$work"/cpack/pimaflo_*.deb 2>/dev/null)
[ -f "$deb" ] || { cat "$work/cpack.log"; echo "FAIL: no pimaflo_*.deb made"; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[ "$(basename "$deb")" = "pimaflo_${version}_${arch}.deb" ] || fail "package file named $(basename "$deb")"
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

root=$work/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }

# The package's files are those of `cmake --install` for /usr, links included.
DESTDIR=$work/tree cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
listing() { (cd "$1" && find . -mindepth 1 ! -type d -printf '%p %l\n' | sort); }
listing "$root" >"$work/package.list"
listing "$work/tree" >"$work/install.list"
diff -u "$work/install.list" "$work/package.list" >"$work/lists.diff" \
  || { cat "$work/lists.diff"; fail "the package's files differ from cmake --install's"; }
for exe in "$root"/usr/bin/*; do
  file -b "$exe" | grep -q 'not stripped' && fail "$(basename "$exe") is not stripped"
done

# What the package needs from outside: the files its links point at and the
# libraries its programs load, each as "WHO FILE". One dpkg -S for them all
# (it reads the whole package database), under either name on a merged /usr.
needs=() outside=()
for link in $(find "$root" -type l); do
  target=$(cd "$(dirname "$link")" && realpath -m "$(readlink "$link")")
  target=/${target#"$root"/}
  [ -e "$root$target" ] && continue
  [ -e "$target" ] || { fail "${link#"$root"} points at $target, not on this machine"; continue; }
  needs+=("${link#"$root"} $target")
  outside+=("$target")
done
for exe in "$root"/usr/bin/*; do
  for lib in $(objdump -p "$exe" | awk '$1 == "NEEDED" { print $2 }'); do
    path=$(ldconfig -p | awk -v l="$lib" '$1 == l && /x86-64/ { print $NF; exit }')
    [ -n "$path" ] || { fail "$(basename "$exe") needs $lib, not on this machine"; continue; }
    needs+=("usr/bin/$(basename "$exe") $path")
  done
done
declare -A owner_of
names=()
for need in "${needs[@]}"; do
  f=${need#* }
  names+=("$f" "/usr$f" "${f#/usr}")
done
while IFS= read -r line; do
  case "$line" in diversion*) continue ;; esac
  package=${line%%: *}
  package=${package%%,*}
  owner_of[${line#*: }]=${package%%:*}
done < <(dpkg -S "${names[@]}" 2>/dev/null)

# Each of them belongs to a package named in Depends.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depends_on() {  # PACKAGE
  tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ :(].*//' | grep -qx "$1"
}
for need in "${needs[@]}"; do
  who=${need%% *} f=${need#* }
  package=${owner_of[$f]:-${owner_of[/usr$f]:-${owner_of[${f#/usr}]:-}}}
  if [ -z "$package" ]; then
    fail "$who needs $f, which belongs to no package"
  elif ! depends_on "$package"; then
    fail "$who needs $f of $package, not in Depends"
  fi
done
# Installed, the linked files lie beside the package's own: so they do here.
for f in "${outside[@]}"; do
  mkdir -p "$root$(dirname "$f")"
  ln -sf "$f" "$root$f"
done

# The same short script in the build tree and in the extracted package.
run_headless() {  # EXE SHOT NAME
  local home=$work/home-$3
  mkdir -p "$home"
  printf 'wait 600\nshot %s\nprint errorImageCount\nquit\n' "$2" >"$work/script-$3.txt"
  env -u DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/.config" "$1" "$work/script-$3.txt"
}
extracted=$(run_headless "$root/usr/bin/pimaflo-headless" "$work/extracted.png" extracted 2>"$work/extracted.err")
built=$(run_headless "$build/pimaflo-headless" "$work/built.png" built 2>/dev/null)
[ "$extracted" = "$built" ] || fail "the extracted program printed '$extracted', the build tree '$built'"
case "$extracted" in
  "errorImageCount 0" | "") fail "the extracted program found no error cards: '$extracted'" ;;
esac
if [ -f "$work/extracted.png" ] && [ -f "$work/built.png" ]; then
  differing=$(compare -metric AE "$work/extracted.png" "$work/built.png" null: 2>&1)
  [ "$differing" = "0" ] || fail "the extracted home screen differs from the build tree's in $differing pixels"
else
  fail "no home screen shot"; cat "$work/extracted.err"
fi
cut=$(echo "chapeau" | "$root/usr/bin/pimaflo-text" cut graphemes)
[ "$cut" = $'ch\ta\tp\teau' ] || fail "the extracted pimaflo-text cut gave '$cut'"

# AppStream: the metainfo is valid, names the desktop entry beside it, this
# version, and every program in /usr/bin.
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml 2>/dev/null)
if [ -f "$metainfo" ]; then
  id=$(basename "$metainfo" .metainfo.xml)
  appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log"; fail "appstreamcli validate $id"; }
  grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo launches no $id.desktop"
  entry=$root/usr/share/applications/$id.desktop
  [ -f "$entry" ] || fail "no desktop entry $id.desktop"
  desktop-file-validate "$entry" || fail "desktop-file-validate $id.desktop"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "no release $version in the metainfo"
  for exe in "$root"/usr/bin/*; do
    grep -q "<binary>$(basename "$exe")</binary>" "$metainfo" || fail "the metainfo does not provide $(basename "$exe")"
  done
  # The screenshots are those of docs/screens, published under the home page.
  shots=$(sed -n 's|.*<image type="source">.*/screens/\([^<]*\)</image>.*|\1|p' "$metainfo")
  [ "$(wc -w <<<"$shots")" -ge 2 ] || fail "the metainfo shows fewer than two screenshots of docs/screens"
  for shot in $shots; do
    [ -f "$source/docs/screens/$shot" ] || fail "screenshot $shot is not in docs/screens"
  done
else
  fail "no metainfo in usr/share/metainfo"
fi

# Debian's own checker: no error (its warnings are for the README's list).
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 \
    || { cat "$work/lintian.log"; fail "lintian finds errors"; }
  grep '^[EW]: ' "$work/lintian.log"
else
  echo "lintian is not installed: the package was not checked by it"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package checked"
