# `make run` and `make test` (or ./run and ./test where make is not installed yet). Both set the
# machine up first. Configure output is shown only when configuring fails, so the line naming
# what is missing is on screen.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test build install deb setup setup-test format format-check layers-check bench fuzz clean
.PHONY: web serve-web test-web

setup:
	@bash tools/setup.sh

setup-test:
	@bash tools/setup.sh --test

configure = @out=$$(cmake --preset $(1) 2>&1) || { printf '%s\n' "$$out" >&2; exit 1; }

build: setup
	$(call configure,release)
	cmake --build --preset release -j $(JOBS)

run: build
	./build/acorn-clinic $(ARGS)

# PREFIX/bin/acorn-clinic with its assets in PREFIX/share/acorn-clinic (DESTDIR for staging).
PREFIX ?= /usr/local
install: build
	cmake --install build --prefix $(PREFIX)

# build/acorn-clinic_<version>_<arch>.deb
deb: build
	cd build && cpack -G DEB

test: setup-test format-check layers-check
	$(call configure,dev)
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)
	@if [ -f tools/fuzz/run.sh ]; then bash tools/fuzz/run.sh 5; fi

bench: setup-test
	$(call configure,bench)
	cmake --build --preset bench -j $(JOBS)
	bash tools/run-benchmarks.sh

format:
	@git ls-files '*.h' '*.cpp' | xargs -r clang-format -i

format-check:
	@git ls-files '*.h' '*.cpp' | xargs -r clang-format --dry-run --Werror

# Engine below game, SDL only in the front end, game folders in their layer order.
layers-check:
	@python3 tools/layers/check.py

clean:
	rm -rf build

# The browser build (build/web/): sets emscripten and its libraries up once, then builds the page.
web: setup
	@JOBS=$(JOBS) bash tools/web/setup.sh
	$(call configure,web)
	cmake --build --preset web -j $(JOBS)

serve-web: web
	node tools/web/serve.mjs build/web

test-web: web
	cmake --build --preset web -j $(JOBS) --target acorn-bare
	node --experimental-websocket tools/web/browser-test.mjs build/web build/web-bare build/web-test
