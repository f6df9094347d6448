#!/usr/bin/env bash
# The Windows game's settings file in %APPDATA% under a folder with a Japanese name: a wrong line
# is named on standard error with the file's path and line and in the window by a notice at its
# foot, the good lines and an unknown one count, and F11 in the window writes the file again,
# whole, in that folder.
# Usage: settings_test.sh WINDOWS_FOLDER
# Environment: WINEPREFIX, a prefix made ready (tools/check-windows.sh makes one per run).
folder=$1
source "$(dirname "$0")/../../tools/lib/display-session.sh" || exit 1
start_display
cd "$folder" || fail "no folder $folder"
for _ in $(seq 60); do  # Wine's display-less desktop process, as in game_test.sh
  pgrep -f 'explorer.exe /desktop' >/dev/null || break
  sleep 0.5
done

app_data=$work/設定の置き場
settings=$app_data/garubondo/settings.ini
mkdir -p "$(dirname "$settings")"
printf 'speed = 7\nmute = true\nfuture_setting = kept\n' >"$settings"
# Wine sets APPDATA for the programs it starts itself; its command shell passes on its own.
start_game wine cmd /c "set APPDATA=$(winepath -w "$app_data")&& garubondo.exe"
grep -q 'garubondo\\settings.ini:1: speed is a whole number' "$work/out.log" ||
  fail "the wrong line was not named: $(cat "$work/out.log")"
grep -q '設定の置き場' "$work/out.log" || fail "the folder's name was not kept: $(cat "$work/out.log")"
notice_shown() { [ "$(pixel "$1" 58 450)" = "48,14,18" ]; }
eventually "$work/notice.png" notice_shown || fail "the wrong line was not said in the window"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool keydown F11
sleep 0.2
xdotool keyup F11
for _ in $(seq 50); do grep -qx 'fullscreen = true' "$settings" && break; sleep 0.1; done
grep -qx 'fullscreen = true' "$settings" || fail "F11 was not kept: $(cat "$settings")"
grep -qx 'mute = true' "$settings" || fail "the good line was lost: $(cat "$settings")"
grep -qx 'speed = 100' "$settings" || fail "the wrong line did not fall back: $(cat "$settings")"
grep -qx 'future_setting = kept' "$settings" || fail "the unknown line was lost: $(cat "$settings")"
[ "$(ls -A "$(dirname "$settings")")" = settings.ini ] ||
  fail "left beside the settings: $(ls -A "$(dirname "$settings")")"
xdotool key alt+F4
wait_exit || fail "exit status $? after Alt+F4: $(cat "$work/out.log")"
echo "Windows settings test passed: read and written under $app_data"
