# Front door of the build: `make play` and `make test` are all a fresh machine needs.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps play test bench build clean fuzz

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build build/debug -j$(JOBS) --target gale

play: build
	./build/debug/gale play

test: deps
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DGALE_SANITIZE=ON -DGALE_WERROR=ON $(CMAKE_FLAGS)
	cmake --build build/asan -j$(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j$(JOBS)

bench: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build/release -j$(JOBS) --target benchmarks
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

# libFuzzer targets of tests/fuzz, built by clang in build/fuzz and run FUZZ_SECONDS each.
FUZZ_SECONDS ?= 60
fuzz:
	@bash scripts/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGALE_FUZZ=ON -DGALE_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build build/fuzz -j$(JOBS) --target fuzz_scene fuzz_save
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh

clean:
	rm -rf build
