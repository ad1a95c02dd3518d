#!/bin/sh
# Rebuilds the icon fixtures of the icon reader's tests: three .ico files and a Windows program
# holding them as three icon groups, in 64-bit (PE32+) and 32-bit (PE32) form. The outputs are
# committed, so the tests need none of these tools (ImageMagick, icoutils, mingw-w64).
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Fading alpha keeps icotool from storing the images with a palette: these are 32 bits per pixel.
# red: 16 and 32 pixels, plus a 32-pixel palette image in dark red that the reader passes over.
convert -size 16x16 gradient:'#ff000080-#ff0000ff' "PNG32:$work/red16.png"
convert -size 32x32 gradient:'#ff000080-#ff0000ff' "PNG32:$work/red32.png"
convert -size 32x32 xc:'#800000' "PNG8:$work/red32p.png"
icotool -c -o red.ico "$work/red32p.png" "$work/red16.png" "$work/red32.png"

# green: one 48-pixel image.
convert -size 48x48 gradient:'#00ff0080-#00ff00ff' "PNG32:$work/green48.png"
icotool -c -o green.ico "$work/green48.png"

# blue: a 32-pixel bitmap and a PNG-compressed 256-pixel image, as newer programs carry.
convert -size 32x32 gradient:'#0000ff80-#0000ffff' "PNG32:$work/blue32.png"
convert -size 256x256 gradient:'#0000ff80-#0000ffff' "PNG32:$work/blue256.png"
icotool -c -o blue.ico "$work/blue32.png" --raw="$work/blue256.png"

# Named groups come before numbered ones in the resource directory, whatever the order here.
cat > "$work/icons.rc" <<RC
5 ICON "$PWD/red.ico"
7 ICON "$PWD/green.ico"
APPICON ICON "$PWD/blue.ico"
RC
printf 'int main(void) { return 0; }\n' > "$work/main.c"
for arch in x86_64:icons64.exe i686:icons32.exe; do
    triple=${arch%%:*}-w64-mingw32
    out=${arch#*:}
    "$triple-windres" "$work/icons.rc" -O coff -o "$work/icons-$triple.o"
    "$triple-gcc" -Os -s -o "$out" "$work/main.c" "$work/icons-$triple.o"
done
