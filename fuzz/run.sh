#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, ASan and UBSan in
# build-fuzz/ and runs each for SECONDS (default 60): the offsets import from
# the sample hulls, the weight-items CSV reader from fuzz/corpus_items, the
# compartments and openings CSV readers from fuzz/corpus_compartments, the
# project reader from fuzz/corpus_project, then the STL import from
# fuzz/stl_seeds.
# Usage: fuzz/run.sh [SECONDS] [extra libFuzzer flags...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRELS_BUILD_FUZZ=ON \
  -DTAVRELS_SANITIZE=ON -DTAVRELS_BUILD_GUI=OFF -DTAVRELS_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_offsets fuzz_items fuzz_compartments fuzz_project fuzz_stl
# libFuzzer adds what it finds to its first corpus folder: a copy, never samples/.
mkdir -p build-fuzz/corpus
cp -n samples/*.txt build-fuzz/corpus/ 2>/dev/null || true
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-fuzz/fuzz_offsets -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -dict=fuzz/offsets.dict -print_final_stats=1 -artifact_prefix=build-fuzz/ "$@" build-fuzz/corpus
mkdir -p build-fuzz/corpus-items
cp -n fuzz/corpus_items/* build-fuzz/corpus-items/ 2>/dev/null || true
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-fuzz/fuzz_items -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -dict=fuzz/items.dict -print_final_stats=1 -artifact_prefix=build-fuzz/items- "$@" build-fuzz/corpus-items
mkdir -p build-fuzz/corpus-compartments
cp -n fuzz/corpus_compartments/* build-fuzz/corpus-compartments/ 2>/dev/null || true
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-fuzz/fuzz_compartments -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -dict=fuzz/compartments.dict -print_final_stats=1 -artifact_prefix=build-fuzz/compartments- "$@" \
  build-fuzz/corpus-compartments
mkdir -p build-fuzz/corpus-stl
cp -n fuzz/stl_seeds/*.stl build-fuzz/corpus-stl/ 2>/dev/null || true
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-fuzz/fuzz_stl -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -dict=fuzz/stl.dict -print_final_stats=1 -artifact_prefix=build-fuzz/stl- "$@" build-fuzz/corpus-stl
mkdir -p build-fuzz/corpus-project
cp -n fuzz/corpus_project/* build-fuzz/corpus-project/ 2>/dev/null || true
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-fuzz/fuzz_project -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
  -dict=fuzz/project.dict -print_final_stats=1 -artifact_prefix=build-fuzz/project- "$@" build-fuzz/corpus-project
