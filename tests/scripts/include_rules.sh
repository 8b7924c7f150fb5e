#!/usr/bin/env bash
# The layout's one hard rule: only the desktop shell talks to SDL, and only the front-end talks to GL, so
# the engine, the game and the shared front-end build for a shell with another window library. (Tests
# may: the renderer's tests make their own context.) The browser's API is the web shell's, and the one
# platform seam below it: the picture download's transfer.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root" || exit 1
status=0
report() { echo "include_rules: $1:" >&2; sed 's/^/  /' >&2; status=1; }

# NUL-separated file lists: code [find tests...]
code() { find src bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) "$@" -print0 | sort -z; }
sdl='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.])'
gl='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](epoxy/|GL/|GLES[0-9]*/|KHR/|EGL/)'
em='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]emscripten[/.]'

hits=$(code -not -path 'src/app/desktop/*' | xargs -0 -r grep -nE "$sdl" /dev/null)
[ -z "$hits" ] || report "an SDL header outside src/app/desktop" <<<"$hits"
hits=$(code -not -path 'src/app/*' | xargs -0 -r grep -nE "$gl" /dev/null)
[ -z "$hits" ] || report "a GL header outside src/app" <<<"$hits"
hits=$(code -path 'src/app/*' -not -path 'src/app/render/*' -not -path 'src/app/hud/*' |
  xargs -0 -r grep -nE "$gl" /dev/null)
[ -z "$hits" ] || report "a GL header in src/app outside render/ and hud/" <<<"$hits"

hits=$(code -not -path 'src/app/web/*' -not -path 'src/engine/platform/PictureTransferWeb.cpp' |
  xargs -0 -r grep -nE "$em" /dev/null)
[ -z "$hits" ] || report "a browser (emscripten) header outside src/app/web and the platform's web transfer" <<<"$hits"

# The check itself must see the files it guards.
[ "$(code | tr -cd '\0' | wc -c)" -gt 100 ] || { echo "include_rules: found too few source files under $root" >&2; exit 1; }
exit $status
