#!/bin/sh
# Runs the suite on the bundled sample data in a scratch directory.
set -e
BUILD="$1"
ROOT="$(pwd)"
DEMO="$ROOT/demo"
rm -rf "$DEMO"
mkdir -p "$DEMO"
echo "Demo directory: $DEMO"
echo "Nothing to run yet."
