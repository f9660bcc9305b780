#!/usr/bin/env bash
# kloverin-cli's manual page and its --help name the same commands and
# options in their synopses, the same options in their option lists and the
# same exit statuses; and the page renders without a warning.
#
# Usage: man_page_matches_help.sh PATH_TO_KLOVERIN_CLI PATH_TO_MAN_PAGE
set -euo pipefail
export LC_ALL=C.UTF-8
cli=${1:?usage: $0 KLOVERIN_CLI MAN_PAGE}
page=${2:?usage: $0 KLOVERIN_CLI MAN_PAGE}

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

help=$("$cli" --help) || { echo "FAIL: $cli --help failed" >&2; exit 1; }

# The lines of --help from the one starting with $1 up to the next empty line.
help_block() { awk -v head="$1" 'index($0, head) == 1 { on = 1; next } on && /^$/ { exit } on' <<<"$help"; }
# The page's source from section $1 up to the next section, without font
# changes and with its escaped hyphens made plain.
page_section() {
    awk -v head="$1" '/^\.SH / { on = ($0 == ".SH " head || $0 == ".SH \"" head "\"") ; next } on' "$page" |
        sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g'
}
# The option tag of each entry in a list: the line after .TP.
tags() { awk 'prev == ".TP" { print } { prev = $0 }'; }
# Options (-o, --key-file) and the commands, one a line, sorted.
words() {
    grep -oE '(^|[^[:alnum:]-])--?[[:alpha:]][[:alnum:]-]*|\<((en|de)crypt|recover-key)\>' |
        sed -E 's/^[^-[:alpha:]]//' | sort -u
}
compare() {
    local what=$1 from_help=$2 from_page=$3
    [ -n "$from_help" ] || fail "--help gives no $what"
    [ "$from_help" = "$from_page" ] ||
        fail "$what differ: --help has [$(echo $from_help)], the manual page [$(echo $from_page)]"
}

compare "synopsis" "$(help_block 'Использование:' | words)" "$(page_section 'СИНТАКСИС' | words)"
# The option column of --help ends at the first run of two spaces.
compare "options" \
    "$(help_block 'Параметры:' | grep -E '^ +-' | sed -E 's/^ +//; s/  .*//' | words)" \
    "$(page_section 'ПАРАМЕТРЫ' | tags | words)"
compare "exit statuses" \
    "$(help_block 'Коды завершения:' | sed -nE 's/^ +([0-9]+) .*/\1/p' | sort -u)" \
    "$(page_section 'КОДЫ ЗАВЕРШЕНИЯ' | tags | sed -nE 's/^\.B +([0-9]+)$/\1/p' | sort -u)"

warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail "man cannot render $page"
[ -z "$warnings" ] || fail "man warns about $page: $warnings"

[ "$failures" -eq 0 ] || exit 1
echo "man_page_matches_help: synopsis, options and exit statuses match --help"
