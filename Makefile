# The two commands of the README. Everything else is CMake.
#   make play   install what is missing, build, start the game
#   make test   install what is missing, build, run every test (and the fuzz targets under ASan)
#   make package   a .deb of the game in build/<preset>/
#   make web       the game for browsers in build/web/ (emscripten); make web-serve serves it
#   make test-web  the browser build's tests in headless chromium (part of make test)
JOBS ?= $(shell nproc)
PRESET ?= release
BUILD := build/$(PRESET)
ARGS ?=

.PHONY: play test build build-game deps test-deps bench package clean fuzz web-deps web web-serve test-web bench-web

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

test: build fuzz test-web
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

web-deps:
	@scripts/install-deps --web

# Emscripten's tools run on the system's node, which needs Debian's node modules when it is not
# Debian's own node.
web: web-deps
	@cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build/web -j $(JOBS)

web-serve: web
	@scripts/serve-web

# The browser build's budgets (download, first picture, frame rate) on four cores.
bench-web: web build
	@taskset -c 0-3 node bench/web/budgets.mjs

test-web: web
	@cd tests/web && node --test

package: build-game
	@cd $(BUILD) && cpack -G DEB

# The fuzz targets under the address and undefined-behaviour sanitizers: a second build, of only
# the fuzz targets and what they link, running a bounded number of inputs each.
fuzz: test-deps
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS) --target fuzz_targets
	@cd build/asan && ctest --output-on-failure -R '^fuzz_'

bench: build
	@for b in $(BUILD)/bench/*_bench; do $$b; done

clean:
	rm -rf build
