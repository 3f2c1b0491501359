#!/bin/sh
# check_install.sh BUILD_DIR EXAMPLES_DIR
# Installs the build into a temporary prefix and looks at it as a desktop would: the
# menu entries and the AppStream data are valid, every icon size is there, and the
# file types are known from the MIME database built there (a project by its name and,
# renamed, by its signature). A check whose tool is missing is skipped (exit 77 when
# none could run).
set -eu
build=$1
examples=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/usr
share=$prefix/share
ran=0
fail=0

note() { printf '%s\n' "$*"; }
bad() { note "FAIL: $*"; fail=1; }
have() { command -v "$1" >/dev/null 2>&1; }

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; exit 1; }

for f in bin/kelvista bin/kelvista-cli share/applications/kelvista.desktop \
    share/applications/kelvista-air.desktop share/mime/packages/kelvista.xml \
    share/metainfo/net.vantorel.Kelvista.metainfo.xml share/man/man1/kelvista.1 \
    share/man/man1/kelvista-cli.1 share/icons/hicolor/scalable/apps/kelvista.svg \
    share/kelvista/Help/Index.htm share/kelvista/Manual/Manual.htm share/kelvista/Manual/Tutorial.htm; do
    [ -e "$prefix/$f" ] || bad "$f not installed"
done
for size in 16 22 24 32 48 64 128 256; do
    for icon in apps/kelvista mimetypes/application-x-kelvista-project \
        mimetypes/application-x-kelvista-xml-project mimetypes/application-x-kelvista-air-state; do
        [ -s "$share/icons/hicolor/${size}x$size/$icon.png" ] || bad "icon ${size}x$size/$icon.png missing"
    done
done

if have desktop-file-validate; then
    ran=1
    desktop-file-validate "$share"/applications/*.desktop || bad "desktop-file-validate"
else
    note "skipped: desktop-file-validate not installed"
fi

if have appstreamcli; then
    ran=1
    appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml || bad "appstreamcli validate"
else
    note "skipped: appstreamcli not installed"
fi

if have groff; then
    ran=1
    for page in "$share"/man/man1/*.1; do
        out=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1) || bad "groff $page"
        [ -z "$out" ] || bad "groff warns on $page: $out"
    done
else
    note "skipped: groff not installed"
fi

# The type of a file as the desktop's own lookup sees it; gio is what xdg-mime asks
# on a GNOME desktop (on others it may only ask file(1), which knows no private types).
filetype() {
    if have gio; then
        XDG_DATA_DIRS=$share XDG_DATA_HOME=$tmp/nohome gio info -a standard::content-type "$1" 2>/dev/null |
            sed -n 's/^ *standard::content-type: //p'
    else
        XDG_DATA_DIRS=$share XDG_DATA_HOME=$tmp/nohome XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$1"
    fi
}
if have update-mime-database && { have gio || have xdg-mime; }; then
    ran=1
    XDG_DATA_DIRS=$share update-mime-database "$share/mime" || bad "update-mime-database"
    cp "$examples/chiller-fruit.kvd" "$tmp/room.kvd"
    cp "$examples/chiller-fruit.kvd" "$tmp/renamed-project"
    cp "$examples/chiller-fruit.kvx" "$tmp/room.kvx"
    printf '%0120d' 0 >"$tmp/air.psx"
    for pair in room.kvd:application/x-kelvista-project renamed-project:application/x-kelvista-project \
        room.kvx:application/x-kelvista-xml-project air.psx:application/x-kelvista-air-state; do
        file=${pair%%:*}
        want=${pair#*:}
        got=$(filetype "$tmp/$file")
        [ "$got" = "$want" ] || bad "$file is $got, not $want"
    done
else
    note "skipped: update-mime-database, gio or xdg-mime not installed"
fi

[ $fail -eq 0 ] || exit 1
[ $ran -eq 1 ] || exit 77
note "installed tree checked"
