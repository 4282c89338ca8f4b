# Kessor's everyday commands. Each one first installs whatever is missing.
PRESET ?= default
BUILD_DIR := build/$(PRESET)

.PHONY: all deps configure build test run install clean test-aarch64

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

# The calculation, its tests and the case tables built for 64-bit ARM and run
# under qemu; installs the cross compiler and the emulator first.
test-aarch64:
	@bash scripts/install-deps aarch64
	cmake --preset aarch64
	cmake --build --preset aarch64
	ctest --preset aarch64

# The software extended format: the whole suite and the benchmarks with the
# format computed in integers (the soft preset), and the fuzz targets built
# with it, each run once over its seed corpus.
.PHONY: test-soft fuzz-soft
test-soft:
	$(MAKE) test PRESET=soft
	build/soft/bench/kessor_bench $(BENCH_FLAGS)

fuzz-soft: deps
	cmake --preset fuzz-soft
	cmake --build --preset fuzz-soft
	bash scripts/run-fuzz-seeds build/fuzz-soft

# Benchmarks: the calculation against the standard library, side by side,
# repeated and interleaved, with the ratios at the end; and the start-up time
# and memory of the window program against a minimal Qt program.
.PHONY: bench bench-startup bench-callgrind bench-paste
BENCH_FLAGS ?= --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
	--benchmark_report_aggregates_only=true --benchmark_min_time=0.2
bench: build
	$(BUILD_DIR)/bench/kessor_bench $(BENCH_FLAGS)

bench-startup: build
	bash bench/startup.sh $(BUILD_DIR) 21 no-bus
	bash bench/startup.sh $(BUILD_DIR) 21 with-bus

# Huge pastes into the window, headless: paste, keystroke and
# Calculate-to-box times for 1 MiB and 10 MiB.
bench-paste: build
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/paste_bench

# Instruction counts under callgrind, which repeat exactly from run to run.
bench-callgrind: build
	bash bench/instruction-counts.sh $(BUILD_DIR)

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
