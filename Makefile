# The two commands of the README. Everything else is CMake.
#   make play   install what is missing, build, start the game
#   make test   install what is missing, build, run every test
JOBS ?= $(shell nproc)
PRESET ?= release
BUILD := build/$(PRESET)
ARGS ?=

.PHONY: play test build deps bench clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@$(BUILD)/kerbside $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do $$b; done

clean:
	rm -rf build
