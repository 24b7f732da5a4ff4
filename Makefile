# make play: install what is missing, build, start the game in a window.
# make test: install what is missing, build the release and the sanitizer builds, run every test.
# make soak: random fights on the sanitizer build, checked on every frame (N=fights, SEED=first seed).
# make sums: records again the state sums of the fixed fights that the tests replay.
JOBS ?= $(shell nproc)

.PHONY: play test soak sums setup build build-asan bench clean

setup:
	@bash tools/setup.sh

# A new build folder uses Ninja, which compiles a library's users while the
# library itself is still being built; a folder made before keeps its own.
configure = cmake -S . -B $(1) $(if $(wildcard $(1)/CMakeCache.txt),,$(if $(shell command -v ninja),-G Ninja)) $(2) >/dev/null
RELEASE = -DCMAKE_BUILD_TYPE=Release -DDUEL_DEV_TOOLS=ON
SANITIZE = -DCMAKE_BUILD_TYPE=Debug -DDUEL_SANITIZE=ON -DDUEL_DEV_TOOLS=ON

build: setup
	@$(call configure,build,$(RELEASE))
	@cmake --build build -j $(JOBS)

build-asan: setup
	@$(call configure,build-asan,$(SANITIZE))
	@cmake --build build-asan -j $(JOBS)

# Both builds side by side: each has its quiet stretches (linking, the tests'
# discovery) that the other fills.
.PHONY: builds
builds: setup
	@$(call configure,build,$(RELEASE))
	@$(call configure,build-asan,$(SANITIZE))
	@cmake --build build -j $(JOBS) & release=$$!; \
	cmake --build build-asan -j $(JOBS); sanitized=$$?; \
	wait $$release && [ $$sanitized -eq 0 ]

# Only the game itself: no tests, benchmarks or tools.
# A build folder made here leaves the tests out; make build or make test turns them on again.
play:
	@bash tools/setup.sh game
	@$(call configure,build,-DCMAKE_BUILD_TYPE=Release $(if $(wildcard build/CMakeCache.txt),,-DDUEL_DEV_TOOLS=OFF))
	@cmake --build build --target duel -j $(JOBS)
	./build/duel

test: builds
	cd build && ctest --output-on-failure -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

N ?= 200
SEED ?= 1
soak: setup
	@$(call configure,build-asan,-DCMAKE_BUILD_TYPE=Debug -DDUEL_SANITIZE=ON)
	@cmake --build build-asan --target duel-soak duel-headless -j $(JOBS)
	SDL_AUDIODRIVER=dummy ./build-asan/duel-soak --seed $(SEED) --fights $(N) --jobs $(JOBS) --scripts build-asan/soak-failures

# Records the state sums of the fixed fights again, for a change that alters the fights on purpose.
sums: build
	./build/duel-sums > tests/tools/fight_sums.txt

bench: build
	./build/duel_bench

clean:
	rm -rf build build-asan
