# Front door of the build: `make play` and `make test` are all a fresh machine needs.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Rebuilds in a second work tree and in CI's clean checkout reuse what was compiled.
# Expanded by the recipe's shell, after deps has installed ccache on a fresh machine.
# Paths under the tree are hashed relative to it, so work trees share what they compile.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1
LAUNCHER = $$(command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: deps play test bench build clean fuzz

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug $(LAUNCHER) $(CMAKE_FLAGS)
	cmake --build build/debug -j$(JOBS) --target gale

play: build
	./build/debug/gale play

test: deps
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DGALE_SANITIZE=ON -DGALE_WERROR=ON $(LAUNCHER) $(CMAKE_FLAGS)
	@# Sanitized links take gigabytes each; when many at once run the machine out of memory,
	@# the rest is built again with fewer at a time instead of failing the run.
	cmake --build build/asan -j$(JOBS) || cmake --build build/asan -j2
	@# Dynamic TLS is left out of the leak checker's roots: its walk of the GL driver's TLS
	@# blocks reads a stale entry and crashes the checker after a test has passed. Fewer roots
	@# can only report more leaks, never hide one.
	cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j$(JOBS)

bench: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release $(LAUNCHER) $(CMAKE_FLAGS)
	cmake --build build/release -j$(JOBS) --target benchmarks
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

# libFuzzer targets of tests/fuzz, built by clang in build/fuzz and run FUZZ_SECONDS each.
FUZZ_SECONDS ?= 60
fuzz:
	@bash scripts/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGALE_FUZZ=ON -DGALE_TESTS=OFF $(LAUNCHER) $(CMAKE_FLAGS)
	cmake --build build/fuzz -j$(JOBS) --target fuzz_scene fuzz_save
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh

clean:
	rm -rf build
