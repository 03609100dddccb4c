# make run    set up the machine if needed, build, start the player
# make test   set up, build, run every test (unit suites under Wine, end-to-end
#             runs of the real exe under Xvfb, native fuzzers briefly)
# make bench  set up, build, print the benchmark figures
# make fuzz   run the native fuzzers for longer
SHELL := /bin/bash
ROOT  := $(CURDIR)
BUILD := $(ROOT)/build
HOST  := $(ROOT)/build-host
JOBS  ?= $(shell nproc)
FUZZ_SECONDS ?= 20

.PHONY: all setup build host run test bench fuzz clean

all: build

setup:
	@./scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(ROOT)/cmake/toolchain-mingw-i686.cmake >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

host: setup
	@CC=clang CXX=clang++ cmake -S tools -B $(HOST) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(HOST) -j $(JOBS)

run: build
	@./scripts/run-player.sh

test: build host
	@./scripts/run-tests.sh

bench: build
	@./scripts/with-display.sh ./scripts/run-bench.sh

fuzz: host
	@./scripts/run-fuzzers.sh $(or $(SECONDS),300)

clean:
	rm -rf $(BUILD) $(HOST)
