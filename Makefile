# Kessor's everyday commands. Each one first installs whatever it needs
# (scripts/install-deps, one group a command).
PRESET ?= default
# ctest runs as many tests at once as there are cores, unless told otherwise.
export CTEST_PARALLEL_LEVEL ?= $(shell nproc)
BUILD_DIR := build/$(PRESET)
# `make run` and `make install` build the program alone.
RUN_PRESET ?= app
RUN_DIR := build/$(RUN_PRESET)

.PHONY: all deps configure build test test-no-x11 run install clean test-aarch64

all: build

deps:
	@bash scripts/install-deps test

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

test: build
	ctest --preset $(PRESET)

# Every test that needs no X server.
test-no-x11: build
	ctest --preset no-x11

run:
	@bash scripts/install-deps run
	cmake --preset $(RUN_PRESET)
	cmake --build --preset $(RUN_PRESET)
	$(RUN_DIR)/ui/Kessor1

# Installs Kessor1, its desktop entry, icon, manual page and metainfo (under
# /usr/local unless PREFIX says otherwise); only the installing step runs
# through sudo. `make uninstall` removes what the install put there.
PREFIX ?= /usr/local
.PHONY: uninstall
install:
	@bash scripts/install-deps run
	cmake --preset $(RUN_PRESET)
	cmake --build --preset $(RUN_PRESET)
	bash scripts/install-program install $(RUN_DIR) $(PREFIX)

uninstall:
	bash scripts/install-program uninstall $(RUN_DIR)

# The Debian package build/package/kessor1_<version>_<arch>.deb, and its test:
# lintian, then installed on this machine, checked, started and removed.
.PHONY: package test-package
package:
	@bash scripts/install-deps package
	cmake --preset package
	cmake --build --preset package
	cpack --preset package

test-package: package
	@bash scripts/install-deps test-package
	bash scripts/test-package build/package

# Static analysis: the whole build with the stricter warnings (as errors)
# under GCC and Clang, then clang-tidy and cppcheck over calculation/, ui/
# and tools/.
.PHONY: lint
lint:
	@bash scripts/install-deps lint
	cmake --preset lint
	cmake --build --preset lint
	cmake --preset lint-clang
	cmake --build --preset lint-clang
	bash scripts/lint build/lint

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

fuzz-soft:
	@bash scripts/install-deps fuzz
	cmake --preset fuzz-soft
	cmake --build --preset fuzz-soft
	bash scripts/run-fuzz-seeds build/fuzz-soft

# Benchmarks: the calculation against the standard library, side by side,
# repeated and interleaved, with the ratios at the end; and the start-up time
# and memory of the window program against a minimal Qt program.
.PHONY: bench-deps bench bench-startup bench-callgrind bench-paste
BENCH_FLAGS ?= --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
	--benchmark_report_aggregates_only=true --benchmark_min_time=0.2
bench-deps:
	@bash scripts/install-deps bench
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)

bench: bench-deps
	$(BUILD_DIR)/bench/kessor_bench $(BENCH_FLAGS)

bench-startup: bench-deps
	bash bench/startup.sh $(BUILD_DIR) 21 no-bus
	bash bench/startup.sh $(BUILD_DIR) 21 with-bus

# Huge pastes into the window, headless: paste, keystroke and
# Calculate-to-box times for 1 MiB and 10 MiB.
bench-paste: bench-deps
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/paste_bench

# Instruction counts under callgrind, which repeat exactly from run to run.
bench-callgrind: bench-deps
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

fuzz:
	@bash scripts/install-deps fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz
	bash scripts/run-fuzzers $(FUZZ_SECONDS) $(FUZZ_JOBS)

memcheck:
	@bash scripts/install-deps memcheck
	bash scripts/memcheck

# Kessor1.exe for 64- and 32-bit Windows, cross-built with MinGW-w64 into
# build/windows-x64/ui/ and build/windows-x86/ui/; `make test-windows` builds
# both again with their tests (build/windows-x64-tests, build/windows-x86-tests)
# and runs the calculation's tests, the case tables and the window's tests
# under Wine on an X server of its own (Xvfb), with Wine prefixes in the build
# trees.
WINDOWS_PRESETS := windows-x64 windows-x86
.PHONY: windows test-windows screenshot-windows bench-startup-windows
windows:
	@bash scripts/install-deps windows
	@for p in $(WINDOWS_PRESETS); do cmake --preset $$p && cmake --build --preset $$p || exit 1; done

test-windows:
	@bash scripts/install-deps test-windows
	@for p in $(WINDOWS_PRESETS:%=%-tests); do \
	  bash scripts/wine-prefix build/$$p && cmake --preset $$p && cmake --build --preset $$p || exit 1; done
	@for p in $(WINDOWS_PRESETS:%=%-tests); do \
	  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset $$p || exit 1; done

# docs/screenshot-windows.png: Kessor1.exe under Wine after Calculate.
screenshot-windows: windows
	@bash scripts/install-deps wine
	bash scripts/screenshot-windows

# Start-up of Kessor1.exe against a minimal Win32 program, under Wine on Xvfb.
bench-startup-windows: windows
	@bash scripts/install-deps wine
	bash bench/startup-windows.sh build/windows-x64

# Mutation testing, by hand and not in CI: single-token changes to
# calculation/ (an operator, a comparison, a constant off by one, a condition
# negated), each built in build/mutants/ and run through the suite that needs
# no window, and reported as killed or survived (build/mutants/report.txt).
# The tree itself is never changed: the script works on a copy.
MUTANTS ?= 60
MUTANT_SEED ?= 1
.PHONY: mutants
mutants: deps
	python3 scripts/mutants --count $(MUTANTS) --seed $(MUTANT_SEED)
