#!/usr/bin/env bash
# Runs the Linux build's kloverin-cli test suite (cli_tests) against a
# Windows kloverin-cli.exe through a launcher (Wine).
#
#   linux-cli-tests.sh CLI_TESTS EXE FILTER LAUNCHER [LAUNCHER ARGUMENTS...]
#
# FILTER is a --gtest_filter. Without the Linux build the test is skipped
# (status 77): script/test builds it first.
set -euo pipefail

cli_tests=$1 exe=$2 filter=$3
shift 3
if [ ! -x "$cli_tests" ]; then
    echo "skipped: no Linux CLI test suite at $cli_tests (build the Linux build first: script/build)"
    exit 77
fi
. "$(dirname "$0")/keep-wine-server.sh"
keep_wine_server "$@" "$exe" --version
export KLOVERIN_CLI=$exe
KLOVERIN_CLI_LAUNCHER=$(IFS=';'; echo "$*")
export KLOVERIN_CLI_LAUNCHER
exec "$cli_tests" --gtest_filter="$filter"
