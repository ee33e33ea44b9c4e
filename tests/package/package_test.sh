#!/usr/bin/env bash
# The Debian packages, end to end: built with CPack from this build folder, checked by lintian,
# desktop-file-validate and appstreamcli, installed with apt on this machine, started as a user who is not
# root under the tests' X server, then purged. Needs root (or password-less sudo); skips (77) otherwise.
#   package_test.sh <build dir>
set -uo pipefail
BUILD=$(cd "$1" && pwd)
OUT="$BUILD/package-test"
USER_NAME=tickora-pkgtest
SUDO=""
if [[ $(id -u) -ne 0 ]]; then
    sudo -n true 2>/dev/null || { echo "SKIP: installing a package needs root or password-less sudo"; exit 77; }
    SUDO="sudo -n"
fi
[[ -n "${DISPLAY:-}" ]] || { echo "SKIP: no X server (DISPLAY)"; exit 77; }

failures=0
check() { # description, command...
    local what=$1; shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

cleanup() {
    pkill -u "$USER_NAME" -x tickora 2>/dev/null
    pkill -u "$USER_NAME" -x tickora-lite 2>/dev/null
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q purge tickora-impress tickora \
        >/dev/null 2>&1
}
trap cleanup EXIT

rm -rf "$OUT" && mkdir -p "$OUT"
echo "== cpack"
(cd "$BUILD" && cpack -G DEB -B "$OUT" >"$OUT/cpack.log" 2>&1) || { cat "$OUT/cpack.log"; exit 1; }
mapfile -t debs < <(ls "$OUT"/*.deb)
for deb in "${debs[@]}"; do
    echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; $(dpkg-deb -f "$deb" Installed-Size) KiB installed"
    dpkg-deb -f "$deb" Package Depends Suggests | sed 's/^/    /'
done
main_deb=$(ls "$OUT"/tickora_*.deb)
check "the main package exists" test -f "$main_deb"

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "${debs[@]}" 2>&1 | tee "$OUT/lintian.log"
check "lintian reports no error" test "${PIPESTATUS[0]}" -eq 0

echo "== install"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q install "${debs[@]}" \
    >"$OUT/install.log" 2>&1 || { cat "$OUT/install.log"; exit 1; }
check "desktop entries are valid" desktop-file-validate /usr/share/applications/app.tickora.Tickora.desktop \
    /usr/share/applications/app.tickora.TickoraLite.desktop
check "AppStream metainfo is valid" appstreamcli validate --no-net /usr/share/metainfo/app.tickora.Tickora.metainfo.xml
check "the icon is installed" test -f /usr/share/icons/hicolor/scalable/apps/tickora.svg -a \
    -f /usr/share/icons/hicolor/48x48/apps/tickora.png
check "the guide is installed" test -f /usr/share/tickora/help/index.html -a -f /usr/share/tickora/help/js-ini.html

id "$USER_NAME" >/dev/null 2>&1 || $SUDO useradd --create-home --shell /bin/bash "$USER_NAME"
home=$(getent passwd "$USER_NAME" | cut -d: -f6)
$SUDO rm -rf "$home/.config/tickora" "$home/.config/tickora-lite"
as_user() {
    $SUDO runuser -u "$USER_NAME" -- env -i HOME="$home" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" LANG=C.UTF-8 LC_MESSAGES=zh_CN.UTF-8 \
        QT_QPA_PLATFORM=xcb "$@"
}

echo "== the installed program as $USER_NAME"
paths=$(as_user /usr/bin/tickora --paths)
echo "$paths" | sed 's/^/    /'
check "settings go to ~/.config/tickora" grep -qx "settings: $home/.config/tickora/js.ini" <<<"$paths"
check "the voice pack is found in the data folder" grep -qx "voice pack zh: /usr/share/tickora/voice/zh" <<<"$paths"
check "the guide is found" grep -qx "guide: /usr/share/tickora/help/index.html" <<<"$paths"
check "the slide-show plugin is found" grep -Eq "^slide-show link: /usr/lib/(.*/)?tickora/tickora_impress.so$" <<<"$paths"
# The lite edition reads js.ini with other meanings: a folder of its own, and no slide-show link.
lite_paths=$(as_user /usr/bin/tickora-lite --paths)
echo "$lite_paths" | sed 's/^/    /'
check "the lite edition's settings go to ~/.config/tickora-lite" \
    grep -qx "settings: $home/.config/tickora-lite/js.ini" <<<"$lite_paths"
check "the lite edition lists no slide-show link" bash -c '! grep -q "^slide-show link" <<<"$1"' _ "$lite_paths"

# The full edition first: the lite edition started after it makes a js.ini of its own.
$SUDO rm -rf "$home/.config/tickora" "$home/.config/tickora-lite"
for program in tickora tickora-lite; do
    folder=$program
    as_user "/usr/bin/$program" >"$OUT/$program.log" 2>&1 &
    # runuser stays as the parent: the window belongs to the program's own process.
    pid=""
    window=""
    for _ in $(seq 1 100); do
        [[ -z "$pid" ]] && pid=$(pgrep -u "$USER_NAME" -x "$program" | head -1)
        [[ -n "$pid" ]] && window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1)
        [[ -n "$window" ]] && break
        sleep 0.1
    done
    check "$program: a window appears" test -n "$window"
    check "$program: js.ini is made from the starter under ~/.config/$folder" \
        $SUDO grep -q "^\[TimeLabel\]" "$home/.config/$folder/js.ini"
    check "$program: js.ini belongs to the user" test "$($SUDO stat -c %U "$home/.config/$folder/js.ini")" = "$USER_NAME"
    check "$program: it still runs" test -n "$pid" -a -d "/proc/$pid"
    # Closed from its own menu like a user would: right-click, then 退出 from the keyboard (the full edition
    # has one item after it).
    ups="Up Up"; [[ $program == tickora-lite ]] && ups="Up"
    [[ -n "$window" ]] && eval "$(xdotool getwindowgeometry --shell "$window")" &&
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3 && sleep 0.7 && xdotool key $ups Return
    for _ in $(seq 1 50); do [[ -d "/proc/$pid" ]] || break; sleep 0.1; done
    check "$program: 退出 ends it" test ! -d "/proc/$pid"
    [[ -d "/proc/$pid" ]] && kill "$pid" 2>/dev/null
    pid=""
done

echo "== purge"
cleanup
check "purging removes the program" test ! -e /usr/bin/tickora -a ! -e /usr/share/tickora
trap - EXIT
echo "failures: $failures"
exit $((failures > 0))
