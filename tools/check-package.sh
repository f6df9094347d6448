#!/usr/bin/env bash
# CI: the game as a Debian package, on this machine (as root, or with sudo).
# Builds the package (tools/package.sh) and checks it with lintian, its desktop entry and
# metainfo with their validators; installs it with apt; plays the installed game on a virtual
# display from another folder and runs the installed scenario runner; compares the installed
# files with the expected layout; removes the package and checks that nothing of it remains.
# Then installs the package's build into a scratch prefix (cmake --install), moves the prefix
# and starts the game from there.
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh
started=$SECONDS
step() { echo "== $*"; }
fail() { echo "FAIL: $*"; exit 1; }
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

step "tools: the display tools and a build to compare with, the checkers"
tools/setup.sh >/dev/null
tools/install-packages.sh lintian desktop-file-utils appstream xdg-utils shared-mime-info libglib2.0-bin

step "package"
deb=$(tools/package.sh | tail -n1)
[ "$deb" = "garubondo_$("$(build_dir)"/garubondo --version | cut -d' ' -f2)-1_$(dpkg --print-architecture).deb" ] ||
  fail "the package is named $deb"
dpkg-deb -f "$deb"

step "lintian (no errors, no warnings; overrides in packaging/lintian-overrides)"
lintian --fail-on error,warning --display-info "$deb"

step "install with apt"
# Waits for dpkg rather than failing while another install (a library build beside) holds it.
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y --reinstall "$PWD/$deb" >/dev/null
mapfile -t listed < <(dpkg -L garubondo)

step "the installed files are those expected, and only those"
expected=$(
  {
    printf '%s\n' /usr/games/garubondo /usr/games/garubondo-scenario \
      /usr/share/applications/garubondo.desktop \
      /usr/share/metainfo/org.example.garubondo.metainfo.xml \
      /usr/share/man/man6/garubondo.6.gz /usr/share/man/man6/garubondo-scenario.6.gz \
      /usr/share/doc/garubondo/copyright /usr/share/doc/garubondo/changelog.Debian.gz \
      /usr/share/lintian/overrides/garubondo
    for size in 16 24 32 48 64 128 256; do
      echo "/usr/share/icons/hicolor/${size}x${size}/apps/garubondo.png"
      echo "/usr/share/icons/hicolor/${size}x${size}/mimetypes/application-x-garubondo-recording.png"
    done
    echo /usr/share/icons/hicolor/scalable/apps/garubondo.svg
    echo /usr/share/icons/hicolor/scalable/mimetypes/application-x-garubondo-recording.svg
    echo /usr/share/mime/packages/garubondo.xml
    git -c core.quotePath=false ls-files assets | sed 's|^assets/|/usr/share/garubondo/|'
  } | sort)
installed=$(for path in "${listed[@]}"; do [ -d "$path" ] || echo "$path"; done | sort)
diff <(echo "$expected") <(echo "$installed") || fail "the package's files differ from the layout above"
# No trace of the build: the checkout's path appears in no installed file.
for path in "${listed[@]}"; do
  [ -f "$path" ] && grep -qaF "$PWD" "$path" && fail "$path holds the build path $PWD"
done
desktop-file-validate /usr/share/applications/garubondo.desktop

step "recordings open in the game: their file type, by name and by content, and its application"
mime=application/x-garubondo-recording
recording_dir=$(mktemp -d)
printf '# A game of garubondo 1.0, recorded with --record.\nframes 0\n' >"$recording_dir/game.garubondo"
cp "$recording_dir/game.garubondo" "$recording_dir/unnamed"
# As a file manager sees it (GLib reads the shared MIME database).
type_of() { gio info -a standard::content-type "$1" | sed -n 's/.*standard::content-type: //p'; }
for file in game.garubondo unnamed; do
  [ "$(type_of "$recording_dir/$file")" = "$mime" ] ||
    fail "$file is $(type_of "$recording_dir/$file"), not $mime"
done
rm -r "$recording_dir"
[ "$(xdg-mime query default "$mime")" = garubondo.desktop ] ||
  fail "recordings open with '$(xdg-mime query default "$mime")', not garubondo.desktop"
appstreamcli validate --no-net /usr/share/metainfo/org.example.garubondo.metainfo.xml

step "the installed game and scenario runner"
[ "$(cd / && PATH=/usr/games:$PATH garubondo --version)" = "$("$(build_dir)"/garubondo --version)" ] ||
  fail "garubondo --version differs from the build's"
tests/e2e/installed_game_test.sh /usr/games/garubondo
tests/e2e/installed_runner_test.sh /usr/games/garubondo-scenario "$(build_dir)"/garubondo-scenario

step "remove: nothing of the package remains"
$sudo apt-get -o DPkg::Lock::Timeout=600 remove -y garubondo >/dev/null
! dpkg-query -W -f='${Status}' garubondo 2>/dev/null | grep -q "ok installed" ||
  fail "garubondo is still installed"
for path in "${listed[@]}"; do
  [ -e "$path" ] || continue
  [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1 && continue  # shared with others
  fail "$path remains after removal"
done

step "the metainfo with screenshots, as a build for a web home would make it"
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
cmake -S . -B "$shots" -DBUILD_TESTING=OFF \
  -DGARUBONDO_SCREENSHOT_URL=https://garubondo.example/docs/screenshots/ >/dev/null
appstreamcli validate --no-net "$shots/packaging/org.example.garubondo.metainfo.xml"

step "cmake --install into a scratch prefix, moved elsewhere"
tests/e2e/install_prefix_test.sh "$(build_dir package)" games

echo "package checks passed in $((SECONDS - started)) s"
