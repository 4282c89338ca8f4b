# Kessor's everyday commands. Each one first installs whatever is missing.
PRESET ?= default
BUILD_DIR := build/$(PRESET)

.PHONY: all deps configure build test run install clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

test: build
	ctest --preset $(PRESET)

run: build
	$(BUILD_DIR)/ui/Kessor1

# Installs Kessor1, its desktop entry and its icon (under /usr/local unless
# PREFIX says otherwise).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	rm -rf build

# Robustness: the whole test suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, every fuzz target for FUZZ_SECONDS each
# (FUZZ_JOBS parallel processes per target), and valgrind's memcheck over the
# real program's start, one Calculate and one failure.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
.PHONY: test-sanitize fuzz memcheck

test-sanitize:
	$(MAKE) test PRESET=sanitize

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	bash scripts/run-fuzzers $(FUZZ_SECONDS) $(FUZZ_JOBS)

memcheck: deps
	bash scripts/memcheck
