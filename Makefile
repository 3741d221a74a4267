# The commands of the README. Everything else is set up on the way.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# The password of the demo administrator "admin", used only when `make run` creates the demo
# database; override it with `make run DEMO_PASSWORD=...`.
DEMO_PASSWORD ?= demo
export CCACHE_BASEDIR := $(abspath $(CURDIR)/..)
export CCACHE_NOHASHDIR := 1

ifeq ($(shell id -u),0)
export QTWEBENGINE_DISABLE_SANDBOX := 1
endif

# `make fuzz`: the fuzz targets, built with clang in their own folder, each run this long.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 3
FUZZ_DIR ?= build-fuzz

.PHONY: deps configure build test run fuzz

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -Wno-dev >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && env -u DISPLAY QT_QPA_PLATFORM=offscreen ctest -j $(JOBS) --output-on-failure --timeout 600

# The password reaches dbtool through the environment, never through a command line. The
# display is checked before the build, so that a machine without one hears it at once. Only
# what the program needs is built; `make test` builds the rest.
run: export DBTOOL_ADMIN_PASSWORD := $(DEMO_PASSWORD)
run:
	@scripts/run-acctmain --check-display
	@$(MAKE) --no-print-directory configure
	@BUILD_DIR=$(BUILD_DIR) JOBS=$(JOBS) scripts/build-runtime
	@BUILD_DIR=$(BUILD_DIR) scripts/run-acctmain

fuzz:
	@scripts/install-deps --fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_DIR=$(FUZZ_DIR) \
		FUZZ_TARGETS="$(FUZZ_TARGETS)" JOBS=$(JOBS) scripts/run-fuzz
