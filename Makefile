# The two commands of the README. Everything else is CMake.
#   make play   install what is missing, build, start the game
#   make test   install what is missing, build, run every test
#   make package   a .deb of the game in build/<preset>/
JOBS ?= $(shell nproc)
PRESET ?= release
BUILD := build/$(PRESET)
ARGS ?=

.PHONY: play test build build-game deps test-deps bench package clean

deps:
	@scripts/install-deps

test-deps:
	@scripts/install-deps --test

# The game alone: neither GoogleTest nor Google Benchmark is needed.
build-game: deps
	@cmake --preset $(PRESET) -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

build: test-deps
	@cmake --preset $(PRESET) -DBUILD_TESTING=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build-game
	@$(BUILD)/kerbside $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

package: build-game
	@cd $(BUILD) && cpack -G DEB

bench: build
	@for b in $(BUILD)/bench/*_bench; do $$b; done

clean:
	rm -rf build
