# The two commands: `make run` and `make test`. Both set the machine up first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test build setup format format-check layers-check bench fuzz clean

setup:
	@bash tools/setup.sh

build: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

run: build
	./build/acorn-clinic $(ARGS)

test: setup format-check layers-check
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

# Engine below game, SDL only in the front end, game folders in their layer order.
layers-check:
	@python3 tools/layers/check.py

clean:
	rm -rf build
