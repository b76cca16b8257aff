#!/usr/bin/env bash
# Takes one line at a time out of scripts/packages.txt (a package behind the
# configured build, one behind a program the tests run) and expects the check
# to fail naming it.
set -uo pipefail
root="$1" build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$build/CMakeCache.txt" "$work/"
status=0
for package in libqt6opengl6-dev libxml2-utils; do
  grep -v -x "$package" "$root/scripts/packages.txt" >"$work/packages.txt"
  out="$(ZANTREL_PACKAGES_FILE="$work/packages.txt" "$root/scripts/check-packages" "$work" 2>&1)"
  rc=$?
  if [ $rc -ne 1 ] || ! grep -q "missing packages:.*\b$package\b" <<<"$out"; then
    echo "without $package: expected a failure naming it, got rc=$rc:"
    echo "$out"
    status=1
  fi
done
exit $status
