# Hold Fire. `make play` and `make test` do all set-up on a fresh Debian machine.
BUILD      ?= build
BUILD_ASAN ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

GALLERY    ?= $(BUILD)/gallery
FILES      ?=

.PHONY: mutants play test layers check-format sim gallery balance bench deps configure build build-game asan-test clean help web web-build web-test

help:
	@echo "make play    build and start the game in a window"
	@echo "make test    build and run every test"
	@echo "make sim     build the game and let the steady bot play 5 levels headless"
	@echo "make gallery build the game and draw its key moments to $(GALLERY) (GALLERY=)"
	@echo "make balance build the game and write the balance report to $(BUILD)/balance/"
	@echo "make bench   build and run the benchmarks"
	@echo "make asan-test  run the tests under AddressSanitizer and UBSan"
	@echo "make mutants FILES=\"a.cpp b.cpp\"  try one-line faults in those sources against the tests"
	@echo "make web     build the browser game into build-web/ and serve it (PORT=, HOST=)"

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the game itself: the window should not wait for the test binary.
build-game: configure
	cmake --build $(BUILD) -j $(JOBS) --target holdfire

play: build-game
	$(BUILD)/holdfire play

sim: build-game
	$(BUILD)/holdfire sim --bot steady --levels 5

# The pictures are drawn in a hidden window on a virtual X server (Mesa's software GL).
gallery: build-game
	xvfb-run -a -s "-screen 0 800x1400x24" $(BUILD)/holdfire gallery $(GALLERY)
# Win rates per level and bot over several seeds, as a CSV and two plots; minutes, not seconds,
# so it stays out of make test. Debian's python3, which has python3-matplotlib.
balance: build-game
	/usr/bin/python3 scripts/balance --binary $(BUILD)/holdfire --out $(BUILD)/balance --jobs $(JOBS)

test: layers check-format build web-test
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every #include keeps to its layer: platform/ never sees game/ or app/, game/ never sees app/
# nor the GL, SQLite and JSON headers.
layers:
	scripts/check-layers

# Every tracked C++ file matches .clang-format; needs no build, so it runs before it.
check-format:
	scripts/check-format

bench: build
	$(BUILD)/holdfire_bench --benchmark_min_time=0.2

asan-test: deps
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHOLDFIRE_SANITIZE=ON -DHOLDFIRE_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Fault finding, never part of `make test`: one-line faults in the named sources, each built in
# build-mutants/ and run against the suite; the faults no test catches are listed.
mutants: deps
	scripts/mutants $(MUTANT_FLAGS) $(FILES)

# The browser game: a static site in build-web/, served on 127.0.0.1:8080 unless PORT/HOST say.
web: web-build
	scripts/web-serve

web-build: deps
	scripts/web-build

# Browser tests: headless chromium through playwright-core (installed from the lock file).
web-test: web-build
	cd scripts/browser-tests && npm ci --no-audit --no-fund --silent && node --test web-game.test.mjs

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) build-web build-web-obj
