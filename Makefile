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

clean:
	rm -rf build
