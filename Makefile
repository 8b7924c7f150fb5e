# Thin wrapper: every target installs what is missing, configures and builds first.
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: deps configure build play test bench install clean

deps:
	@scripts/install-deps $(PRESET)

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play $(BUILD)/boxer $(ARGS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

# make install PREFIX=/opt/boxer (default /usr/local); DESTDIR works as usual.
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf build
