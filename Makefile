# The two commands: `make run` and `make test`. Both set the machine up first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test build setup format format-check bench fuzz clean web serve-web test-web

setup:
	@bash tools/setup.sh

build: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

run: build
	./build/acorn-clinic $(ARGS)

test: setup format-check
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)
	@if [ -f tools/fuzz/run.sh ]; then bash tools/fuzz/run.sh 5; fi

bench: setup
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	bash tools/run-benchmarks.sh

format:
	@git ls-files '*.h' '*.cpp' | xargs -r clang-format -i

format-check:
	@git ls-files '*.h' '*.cpp' | xargs -r clang-format --dry-run --Werror

clean:
	rm -rf build

# The browser build (build/web/): sets emscripten and its libraries up once, then builds the page.
web:
	@JOBS=$(JOBS) bash tools/web/setup.sh
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

serve-web: web
	node tools/web/serve.mjs build/web

test-web: web
	cmake --build --preset web -j $(JOBS) --target acorn-bare
	node --experimental-websocket tools/web/browser-test.mjs build/web build/web-bare build/web-test
