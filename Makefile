# Thin wrapper: every target installs what is missing, configures and builds first.
PRESET ?= default
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: deps configure build play test bench install uninstall clean web test-web

deps:
	@scripts/install-deps $(PRESET)

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@scripts/play $(BUILD)/boxer $(ARGS)

# One short line per test, the output of those that fail and a summary (scripts/run-tests).
test: configure
	@scripts/run-tests $(BUILD) $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

# make install PREFIX=/opt/boxer (default /usr/local); DESTDIR works as usual. Stripped, as a package.
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX) --strip

# Removes what the last install from this build wrote, and the folders it leaves empty.
uninstall:
	@cmake --build $(BUILD) --target uninstall

# The game in a web page: build/web/index.html with its boxer.js, boxer.wasm and boxer.data. Serve the
# folder (e.g. python3 -m http.server -d build/web) and open it; make test-web plays it in chromium.
web:
	@scripts/install-deps web
	@cmake --preset web >/dev/null
	@cmake --build build/web -j $(JOBS)

test-web: web
	@tests/web/run build/web

clean:
	rm -rf build
