# make play: install what is missing, build, start the game in a window.
# make test: install what is missing, build the release and the sanitizer builds, run every test.
# make soak: random fights on the sanitizer build, checked on every frame (N=fights, SEED=first seed).
# make sums: records again the state sums of the fixed fights that the tests replay.
JOBS ?= $(shell nproc)

.PHONY: play test soak sums setup build build-asan bench clean

setup:
	@bash tools/setup.sh

build: setup
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DDUEL_DEV_TOOLS=ON >/dev/null
	@cmake --build build -j $(JOBS)

build-asan: setup
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DDUEL_SANITIZE=ON -DDUEL_DEV_TOOLS=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)

# Only the game itself: no tests, benchmarks or tools.
# A build folder made here leaves the tests out; make build or make test turns them on again.
play:
	@bash tools/setup.sh game
	@if [ -f build/CMakeCache.txt ]; then cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null; \
	else cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DDUEL_DEV_TOOLS=OFF >/dev/null; fi
	@cmake --build build --target duel -j $(JOBS)
	./build/duel

test: build build-asan
	cd build && ctest --output-on-failure -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

N ?= 200
SEED ?= 1
soak: setup
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DDUEL_SANITIZE=ON >/dev/null
	@cmake --build build-asan --target duel-soak duel-headless -j $(JOBS)
	SDL_AUDIODRIVER=dummy ./build-asan/duel-soak --seed $(SEED) --fights $(N) --jobs $(JOBS) --scripts build-asan/soak-failures

# Records the state sums of the fixed fights again, for a change that alters the fights on purpose.
sums: build
	./build/duel-sums > tests/tools/fight_sums.txt

bench: build
	./build/duel_bench

clean:
	rm -rf build build-asan
