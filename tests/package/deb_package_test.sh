#!/usr/bin/env bash
# deb_package_test.sh <build folder> <source folder> <version> <program folder> <program>...
# Builds the Debian package with cpack into a folder of its own and checks it. Exit code 77: skipped.
set -euo pipefail
build=$1 source=$2 version=$3 program_folder=$4
shift 4
programs=("$@")

for tool in cpack dpkg-deb dpkg-shlibdeps dpkg ldd readelf; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is missing"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi

arch=$(dpkg --print-architecture)
deb="$work/out/ravelin-g_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
    ls "$work/out"
    echo "FAIL: no $(basename "$deb")"
    exit 1
fi

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = ravelin-g ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
depends=$(field Depends)
echo "Depends: $depends"
# The names of the packages in Depends, without versions or alternatives' bars.
depends_names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | sed '/^$/d' | sort -u)
has_depend() { echo "$depends_names" | grep -qx "$1"; }
has_depend libjs-leaflet || fail "Depends lacks libjs-leaflet (the web map copies Leaflet)"

# The file list: the programs, the window module, the textures, a manual page for each page the
# build made, the desktop entry, the icon and the metainfo file, all under /usr.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | sort >"$work/files"
desktop=/usr/share/applications/ravelin-g.desktop
expected=(/usr/share/ravelin-g/texture.png /usr/share/ravelin-g/WLF.png
          /usr/share/icons/hicolor/scalable/apps/ravelin-g.svg
          /usr/share/metainfo/org.ravelin_g.ravelin_g.metainfo.xml)
interface=0
for program in "${programs[@]}"; do
    expected+=("/usr/bin/$program")
    if [ "$program" = Ravelin_G ]; then interface=1; fi
done
# The desktop entry starts the interface, so it comes with it.
if [ "$interface" -eq 1 ]; then expected+=("$desktop"); fi
for size in 16 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/ravelin-g.png")
done
pages=0
for page in "$program_folder"/*.1; do
    [ -e "$page" ] || continue
    expected+=("/usr/share/man/man1/$(basename "$page")")
    pages=$((pages + 1))
done
[ "$pages" -ge 2 ] || fail "the build folder holds $pages manual pages"
for module in "$program_folder"/*.so; do
    if [ -e "$module" ]; then expected+=("/usr/lib/ravelin-g/$(basename "$module")"); fi
done
for file in "${expected[@]}"; do
    grep -qx "$file" "$work/files" || fail "the package lacks $file"
done
if grep -v '^/usr' "$work/files" | grep -v '^/$' | grep -q .; then
    fail "files outside /usr: $(grep -v '^/usr' "$work/files" | grep -v '^/$' | tr '\n' ' ')"
fi

if [ "$interface" -eq 1 ]; then
    has_depend qt6-qpa-plugins || fail "Depends lacks qt6-qpa-plugins (the interface's window)"
fi

# Every library the packaged programs link (their own NEEDED entries, found where ldd finds them)
# comes from a package that Depends names.
dpkg-deb -x "$deb" "$work/root"
binaries=()
for file in "${expected[@]}"; do
    case "$file" in /usr/bin/* | /usr/lib/*) binaries+=("$work/root$file") ;; esac
done
for binary in "${binaries[@]}"; do
    resolved=$(ldd "$binary")
    readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | while read -r needed; do
        # "name => path (address)", or for the dynamic loader "path (address)".
        library=$(echo "$resolved" | awk -v name="$needed" '$1 == name && $2 == "=>" {print $3}
                                                            $2 != "=>" && $1 ~ ("/" name "$") {print $1}')
        owner=""
        if [ -n "$library" ] && [ "$library" != "not" ]; then
            owner=$(dpkg -S "$library" 2>/dev/null || dpkg -S "$(readlink -f "$library")" 2>/dev/null ||
                    dpkg -S "${library#/usr}" 2>/dev/null || dpkg -S "/usr$library" 2>/dev/null || true)
        fi
        owner=${owner%%:*}
        if [ -z "$owner" ]; then
            echo "FAIL: $(basename "$binary") needs $needed, which no installed package holds"
        elif ! has_depend "$owner"; then
            echo "FAIL: $(basename "$binary") needs $needed of $owner, which Depends lacks"
        fi
    done
done >"$work/ldd-failures"
if [ -s "$work/ldd-failures" ]; then
    cat "$work/ldd-failures"
    failures=$((failures + $(wc -l <"$work/ldd-failures")))
fi

# The packaged renderer runs and names the package's version.
"$work/root/usr/bin/ravelin_g_renderer" --version | grep -q "$version" || fail "the packaged renderer's --version"

# The desktop entry starts the installed interface; it and the metainfo file are valid, and the
# metainfo's release is this version.
if [ "$interface" -eq 1 ]; then
    grep -qx 'Exec="/usr/bin/Ravelin_G"' "$work/root$desktop" ||
        fail "the desktop entry's Exec: $(grep '^Exec' "$work/root$desktop")"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$work/root$desktop" || fail "desktop-file-validate"
    else
        echo "note: desktop-file-validate is missing, the desktop entry is not validated"
    fi
fi
metainfo="$work/root/usr/share/metainfo/org.ravelin_g.ravelin_g.metainfo.xml"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo file has no release $version"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
else
    echo "note: appstreamcli is missing, the metainfo file is not validated"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; the package's files:"
    cat "$work/files"
    exit 1
fi
echo "ravelin-g_${version}_${arch}.deb: $(wc -l <"$work/files") entries, all checks passed"
