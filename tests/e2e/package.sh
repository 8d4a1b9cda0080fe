#!/usr/bin/env bash
# The .deb: cpack builds it from this build, it declares its run-time packages,
# unpacked into a scratch root it holds the program, a valid menu entry and the
# icons, and the menu entry's command starts the packaged program.
source "$(dirname "$0")/common.bash"
build=$(cd "$(dirname "$program")/.." && pwd)

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
debs=("$work"/package/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6charts6 fonts-liberation libc6 xdg-utils; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "the .deb does not depend on $package"
done
[ "$(dpkg-deb --field "$deb" Section)" = education ] || fail "section"

root=$work/root
dpkg -x "$deb" "$root"
# Both programs, test 5 and the free test, each with its menu entry and icons.
field() { sed -n "s/^$1=//p" "$entry"; }
for name in cat-practice-free cat-practice; do
    entry=$root/usr/share/applications/$name.desktop
    for file in usr/bin/$name usr/share/applications/$name.desktop \
        usr/share/icons/hicolor/scalable/apps/$name.svg \
        usr/share/icons/hicolor/48x48/apps/$name.png \
        usr/share/icons/hicolor/256x256/apps/$name.png; do
        [ -f "$root/$file" ] || fail "the .deb lacks /$file"
    done
    desktop-file-validate "$entry" || fail "desktop-file-validate $name"
    [ "$(field Icon)" = $name ] || fail "Icon=$(field Icon)"
    [ "$(field Exec)" = $name ] || fail "Exec=$(field Exec)"
    grep -qx "Categories=.*Education;.*" "$entry" || fail "$name not in the Education menu"
    file "$root/usr/share/icons/hicolor/48x48/apps/$name.png" | grep -q "48 x 48" || fail "48x48 icon size"
done

# Started as a menu starts it (gio reads the entry and runs its Exec command), with
# the package's bin folder on the PATH as if installed.
export PATH=$root/usr/bin:$PATH
[ "$(command -v "$(field Exec)")" = "$root/usr/bin/cat-practice" ] || fail "Exec=$(field Exec)"
gio launch "$entry" >>"$work/program.log" 2>&1 || fail "gio launch"
# gio hands the program over and ends; our own display shows only its windows.
program_pid=
for _ in $(seq 100); do
    program_pid=$(xdotool search --onlyvisible --class cat-practice getwindowpid 2>/dev/null) || true
    [ -n "$program_pid" ] && break
    sleep 0.1
done
[ -n "$program_pid" ] || fail "the menu entry started no program"
pids+=("$program_pid")
[ "$(readlink "/proc/$program_pid/exe")" = "$root/usr/bin/cat-practice" ] || fail "not the packaged program"
sleep 0.2
key x
wait_window "BAXT/KOR INTRODUCTION"
echo "the packaged program starts from its menu entry"
