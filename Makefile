# Front door of the build: `make play` and `make test` are all a fresh machine needs.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps play test bench build clean

deps:
	@bash scripts/install-deps.sh

build/debug/Makefile: deps
	cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)

build: deps
	cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build build/debug -j$(JOBS) --target gale

play: build
	./build/debug/gale play

test: deps
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DGALE_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build/asan -j$(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j$(JOBS)

bench: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build/release -j$(JOBS) --target benchmarks
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
