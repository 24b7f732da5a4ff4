# make play: install what is missing, build, start the game in a window.
# make test: install what is missing, build the release and the sanitizer builds, run every test.
JOBS ?= $(shell nproc)

.PHONY: play test setup build build-asan bench clean

setup:
	@bash tools/setup.sh

build: setup
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build -j $(JOBS)

build-asan: setup
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DDUEL_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)

play: build
	./build/duel

test: build build-asan
	cd build && ctest --output-on-failure -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: build
	./build/duel_bench

clean:
	rm -rf build build-asan
