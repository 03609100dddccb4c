# make run    set up the machine if needed, build both exes, start the x64 one
# make test   set up, build both exes, run every test against the x64 exe,
#             and against the x86 exe where this machine runs 32-bit code
#             (unit suites under Wine, end-to-end runs of the real exe under
#             Xvfb, native fuzzers briefly)
# make dist   build both exes and write their portable packages into dist/
# make bench  set up, build, print the benchmark figures (x64)
# make fuzz   run the native fuzzers for longer
SHELL := /bin/bash
ROOT  := $(CURDIR)
BUILD := $(ROOT)/build
HOST  := $(ROOT)/build-host
JOBS  ?= $(shell nproc)
FUZZ_SECONDS ?= 20

.PHONY: all setup build build-x64 build-x86 host run test dist bench fuzz clean

all: build

setup:
	@./scripts/setup.sh

build: build-x64 build-x86

build-x64: setup
	@cmake -S . -B $(BUILD)/x64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(ROOT)/cmake/toolchain-mingw-x86_64.cmake >/dev/null
	@cmake --build $(BUILD)/x64 -j $(JOBS)

# Where this machine cannot run 32-bit code, the x86 suites are not run, so
# only the exe is built (its imports and package are still checked): the test
# programs would be a quarter of a fresh machine's build for nothing.
build-x86: setup
	@cmake -S . -B $(BUILD)/x86 -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(ROOT)/cmake/toolchain-mingw-i686.cmake >/dev/null
	@if ./scripts/can-run-x86.sh; then cmake --build $(BUILD)/x86 -j $(JOBS); \
	else cmake --build $(BUILD)/x86 -j $(JOBS) --target Ziduzuz; fi

host: setup
	@CC=clang CXX=clang++ cmake -S tools -B $(HOST) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(HOST) -j $(JOBS)

run: build-x64
	@./scripts/run-player.sh

# The package check of the test run unpacks what make dist wrote.
test: build host dist
	@./scripts/run-tests.sh

dist: build
	@./scripts/dist.sh

bench: build-x64
	@cmake --build $(BUILD)/x64 -j $(JOBS) --target bench_playback_clip
	@./scripts/with-display.sh ./scripts/run-bench.sh

fuzz: host
	@./scripts/run-fuzzers.sh $(or $(SECONDS),300)

clean:
	rm -rf $(BUILD) $(HOST) dist
