#!/usr/bin/env bash
# The manual page is the whole story: every option --help lists is in its OPTIONS, it has the sections
# a packager expects, and the exit codes read the same in --help, the page and the README.
set -uo pipefail
bin=$1
tree=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "man_page: $*" >&2; exit 1; }
command -v man >/dev/null || { echo "man_page: man is not installed; skipped"; exit 77; }
page=$(MANWIDTH=80 man -l "$tree/dist/boxer.6" 2>/dev/null | col -b) || fail "man -l cannot render dist/boxer.6"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES; do
  grep -q "^$section\$" <<<"$page" || fail "no $section section"
done
options=$(sed -n '/^OPTIONS$/,/^EXIT STATUS$/p' <<<"$page")
help=$("$bin" --help) || fail "--help failed"
flags=$(grep -oE '^ +(-[a-zA-Z], )?--[a-z-]+' <<<"$help" | tr ',' '\n' | tr -d ' ')
[ "$(wc -l <<<"$flags")" -ge 25 ] || fail "read too few options from --help: $flags"
for flag in $flags; do
  grep -qE -- "(^|[ ,])$flag([ ,=]|\$)" <<<"$options" || fail "$flag is in --help but not in the manual's OPTIONS"
done
# The exit codes: --help's paragraph word for word in the README; each code in the page's section.
status=$(sed -n '/^Exit status:/,$p' <<<"$help" | tr -s ' \n' ' ' | sed 's/ $//')
[ -n "$status" ] || fail "--help does not give the exit status"
tr -s ' \n' ' ' <"$tree/README.md" | grep -qF -- "$status" || fail "the README does not give the exit status as --help does: $status"
exits=$(sed -n '/^EXIT STATUS$/,/^ENVIRONMENT$/p' <<<"$page")
for code in 0 1 2; do grep -qE "^ +$code( |$)" <<<"$exits" || fail "exit code $code is not in the manual"; done
echo "man_page: ok"
