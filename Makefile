# The README's commands. Each one installs what is missing, configures and builds first.
PRESET ?= default
BUILD  := build/$(PRESET)
JOBS   ?= $(shell nproc)
# `make run` opens the game window on the first scene of the build list; the demo plays headless
# with `make run ARGS="--headless --scene Demo"`, and `make run ARGS="--scene Demo"` shows it.
ARGS   ?=

.PHONY: deps configure build run test autoplay-levels bench asan fuzz arm64-test clean

deps:
	@scripts/install-deps.sh

configure: deps
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	$(BUILD)/app/sniper $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# Every level of the main flow played headless by the bot: the marksman must win, the idle
# player must lose.
autoplay-levels: build
	JOBS=$(JOBS) PRESET=$(PRESET) scripts/autoplay-levels.sh

bench: build
	$(BUILD)/bench/sniper_bench

asan:
	$(MAKE) test PRESET=asan

# The fuzz targets for what the publisher layer can send and for every data file the game reads,
# FUZZ_SECONDS of fuzzing in all, JOBS targets at once.
FUZZ_SECONDS ?= 300
# They are built in the sanitizer build, whose objects carry libFuzzer's coverage hooks.
fuzz: deps
	@test -f build/asan/build.ninja || cmake --preset asan
	cmake --build --preset fuzz -j $(JOBS)
	JOBS=$(JOBS) scripts/fuzz.sh $(FUZZ_SECONDS)

# The phone's processor: the arm64 cross build, its tests under the user-mode emulator, held
# against the native build (generated data and world hashes).
arm64-test: build
	@scripts/install-deps.sh arm64
	@test -f build/arm64/build.ninja || cmake --preset arm64
	cmake --build --preset arm64 -j $(JOBS)
	JOBS=$(JOBS) scripts/arm64-test.sh

clean:
	rm -rf build
